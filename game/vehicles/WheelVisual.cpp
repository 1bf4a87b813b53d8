/*
 * Copies a wheel collider's world pose to the drawn wheel in the late update.
 */
#include "game/vehicles/WheelVisual.h"

#include "engine/core/scene_object.h"
#include "engine/physics/wheel_collider.h"

#include <glm/gtc/quaternion.hpp>

void WheelVisual::OnLateUpdate() {
    if (!wheel || !wheel->isLive()) return;
    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    // Multiplying on the right makes the half turn about the wheel's own Y axis.
    if (mirrored) rotation = rotation * glm::angleAxis(3.14159265f, glm::vec3(0, 1, 0));
    transform().setPositionAndRotation(position, rotation);
}
