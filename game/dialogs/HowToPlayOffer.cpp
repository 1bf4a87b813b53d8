/*
 * Switches the offer object on at start unless the stored flag is already 1.
 */
#include "game/dialogs/HowToPlayOffer.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace {
const auto registered =
    engine::Reflect<HowToPlayOffer>("HowToPlayOffer").Field("offer", &HowToPlayOffer::offer);
} // namespace

void HowToPlayOffer::OnStart() {
    engine::PreferenceStore* prefs = world().prefs();
    if (!prefs || !offer || prefs->GetInt(kOfferedKey) == 1) return;
    // Written as soon as the offer shows, so ignoring it also counts.
    prefs->SetInt(kOfferedKey, 1);
    offer->SetActive(true);
}
