/*
 * Opens the fuel dialog from trigger events by counting the player-driven vehicle colliders
 * inside. A count is kept instead of a flag because one vehicle can carry several colliders that
 * enter and leave separately.
 */
#include "game/depot/FuelStation.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/vehicles/vehicle_controller.h"

namespace {
// The player's own vehicle, not one driven for them (a test's autopilot) or standing.
bool isVehicle(engine::Collider& other) {
    // Searches upwards because the collider may sit on a child of the vehicle's object.
    auto* vehicle = other.sceneObject().GetComponentInParent<engine::VehicleController>();
    return vehicle && vehicle->inputSource == engine::VehicleInputSource::player;
}
} // namespace

void FuelStation::OnTriggerEnter(engine::Collider& other) {
    if (!isVehicle(other)) return;
    // Three colliders entering take the count from 0 to 3, and only the first can open the dialog.
    // The increment comes first in the condition so that it happens even when the dialog is unset
    // or already open.
    if (inside_++ == 0 && fuelDialog && !fuelDialog->activeSelf()) fuelDialog->SetActive(true);
}

void FuelStation::OnTriggerExit(engine::Collider& other) {
    // The lower bound covers an exit whose entry was not counted, such as a vehicle that became
    // player-driven while inside; a negative count would stop the next entry from matching 0.
    if (isVehicle(other) && inside_ > 0) --inside_;
}

namespace {
const auto registered =
    engine::Reflect<FuelStation>("FuelStation").Field("fuelDialog", &FuelStation::fuelDialog);
} // namespace
