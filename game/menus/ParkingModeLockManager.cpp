/*
 * Decides once, at start, whether the two parking sets can be entered. With the remote switch on,
 * it compares the stored progress of every transport mode with that mode's last mission and
 * applies the one result to both sets. With the switch off or no store, it changes nothing.
 */
#include "game/menus/ParkingModeLockManager.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "game/menus/MenuActions.h"
#include "game/services/CloudInitialize.h"
#include "game/state/MissionNumbering.h"

#include <algorithm>

namespace {
// Every mode's key at its last mission.
bool everyTransportMissionOpen(const engine::PreferenceStore& prefs) {
    return std::ranges::all_of(MissionNumbering::kModes, [&](std::string_view mode) {
        // Tests for equality, not for a minimum, and a single mode that does not match keeps both
        // sets closed.
        return prefs.GetInt(mode) == MissionNumbering::LastMissionOf(mode);
    });
}
} // namespace

void ParkingModeLockManager::setOpen(engine::SceneObject* set, bool open) {
    if (!set) return;
    if (auto* button = set->GetComponent<engine::Button>()) button->interactable = open;
    // The lock is the inverse of the button: open hides it, closed shows it. The count check
    // covers a set without children.
    if (set->childCount() > 0) set->child(0)->SetActive(!open);
}

void ParkingModeLockManager::OnStart() {
    if (!CloudInitialize::IsOn(CloudInitialize::ModeUnlock)) return; // the scene's own state stands
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "the parking lock");
    if (!prefs) return;
    const bool open = everyTransportMissionOpen(*prefs);
    setOpen(cityParking.get(), open);
    setOpen(classicParking.get(), open);
}

namespace {
const auto registered = engine::Reflect<ParkingModeLockManager>("ParkingModeLockManager")
                            .Field("cityParking", &ParkingModeLockManager::cityParking)
                            .Field("classicParking", &ParkingModeLockManager::classicParking);
} // namespace
