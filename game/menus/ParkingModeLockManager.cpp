#include "game/menus/ParkingModeLockManager.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "game/menus/MenuActions.h"
#include "game/services/CloudInitialize.h"

namespace {
// Every mode's key at its last mission.
bool everyTransportMissionOpen(const engine::PreferenceStore& prefs) {
    return prefs.GetInt("Sports") == 8 && prefs.GetInt("Limo") == 17 && prefs.GetInt("Bike") == 26 &&
           prefs.GetInt("Dog") == 35;
}
} // namespace

void ParkingModeLockManager::setOpen(engine::SceneObject* set, bool open) {
    if (!set) return;
    if (auto* button = set->GetComponent<engine::Button>()) button->interactable = open;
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
