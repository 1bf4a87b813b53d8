/*
 * Opens the drowned dialog through TransportController when a collider tagged "Car" enters the
 * trigger; other tags, "Truck" among them, have no effect here.
 */
#include "game/dialogs/Water_Collision.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/GameplayControllers.h"

void Water_Collision::OnTriggerEnter(engine::Collider& other) {
    if (other.sceneObject().CompareTag("Car"))
        DialogActions::SetActive(TransportController::DrownedDialog(), true);
}

namespace {
const auto registered = engine::Reflect<Water_Collision>("Water_Collision");
}
