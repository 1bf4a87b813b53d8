/*
 * Parents a prop to the object tagged Ship on start; without one it keeps its present parent.
 */
#include "game/transport/RideWithShip.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

void RideWithShip::OnStart() {
    if (engine::SceneObject* ship = world().FindWithTag("Ship")) sceneObject().SetParent(ship);
}

namespace {
const auto registered = engine::Reflect<RideWithShip>("RideWithShip");
} // namespace
