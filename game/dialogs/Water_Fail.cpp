/*
 * Activates the assigned failure panel when a collider tagged "Car" or "Truck" enters the trigger;
 * anything else, such as an untagged prop, passes without effect.
 */
#include "game/dialogs/Water_Fail.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/dialogs/DialogActions.h"

void Water_Fail::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& body = other.sceneObject();
    if (body.CompareTag("Car") || body.CompareTag("Truck"))
        DialogActions::SetActive(levelFailPanel.get(), true);
}

namespace {
const auto registered =
    engine::Reflect<Water_Fail>("Water_Fail").Field("levelFailPanel", &Water_Fail::levelFailPanel);
}
