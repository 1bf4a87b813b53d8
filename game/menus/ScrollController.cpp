/*
 * Marks the hint as shown on its first activation and lets it play; on later activations it finds
 * the mark and disables both the visuals and the motion.
 */
#include "game/menus/ScrollController.h"

#include "engine/core/registry.h"
#include "engine/prefs/preference_store.h"
#include "game/menus/MenuActions.h"

void ScrollController::OnActivated() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "the one-time hint");
    if (!prefs) return;
    if (prefs->GetInt(name()) == 1) {
        if (visualManger) visualManger->setEnabled(false);
        if (anim) anim->setEnabled(false);
        return;
    }
    // Written as the hint begins, not when it ends, so a hint cut short still counts as shown.
    prefs->SetInt(name(), 1);
}

namespace {
const auto registered = engine::Reflect<ScrollController>("ScrollController")
                            .Field("visualManger", &ScrollController::visualManger)
                            .Field("anim", &ScrollController::anim);
} // namespace
