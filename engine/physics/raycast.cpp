/*
 * Finds the scene object behind a hit, null without a collider.
 */
#include "engine/physics/raycast.h"

#include "engine/physics/collider.h"

namespace engine {

SceneObject* RaycastHit::object() const { return collider ? &collider->sceneObject() : nullptr; }

} // namespace engine
