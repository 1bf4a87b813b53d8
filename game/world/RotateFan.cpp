/*
 * Finds the vehicle at start, then turns with its speed: Speed 0.5 at 40 km/h and time scale 1
 * gives 20 degrees a step.
 */
#include "game/world/RotateFan.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/world/AxisTurn.h"

void RotateFan::OnStart() {
    // Climbs from this object towards the root until a controller is found; one already set skips
    // the search.
    for (engine::SceneObject* o = &sceneObject(); o && !myPlayer; o = o->parent())
        myPlayer = o->GetComponent<engine::VehicleController>();
}

void RotateFan::OnPhysicsStep() {
    if (!myPlayer) return;
    TurnAboutAxes(transform(), Speed * (world().time().timeScale * myPlayer->currentSpeed()), x, y, z);
}

namespace {
const auto registered = engine::Reflect<RotateFan>("RotateFan")
                            .Field("Speed", &RotateFan::Speed)
                            .Field("x", &RotateFan::x)
                            .Field("y", &RotateFan::y)
                            .Field("z", &RotateFan::z)
                            .Field("myPlayer", &RotateFan::myPlayer);
} // namespace
