#include "game/services/RateUsDialog.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/services/StoreLink.h"
#include "game/state/GameConfig.h"

namespace {
const auto registered = engine::Reflect<RateUsDialog>("RateUsDialog").Op("RateUs", &RateUsDialog::RateUs);
} // namespace

void RateUsDialog::RateUs() {
    if (engine::PreferenceStore* prefs = world().prefs()) prefs->SetInt("RateUs", kRatedMarker);
    StoreLink::Open(world(), StoreLink::AppDetailsLink(GameConfig::Current()));
    sceneObject().SetActive(false);
}
