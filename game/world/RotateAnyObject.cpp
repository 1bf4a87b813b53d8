/*
 * Turns the object on every physics step by Speed times the time scale, whatever the step's
 * duration: Speed 2 at time scale 0.5 gives 1 degree.
 */
#include "game/world/RotateAnyObject.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/AxisTurn.h"

void RotateAnyObject::OnPhysicsStep() {
    TurnAboutAxes(transform(), world().time().timeScale * Speed, x, y, z);
}

namespace {
const auto registered = engine::Reflect<RotateAnyObject>("RotateAnyObject")
                            .Field("Speed", &RotateAnyObject::Speed)
                            .Field("x", &RotateAnyObject::x)
                            .Field("y", &RotateAnyObject::y)
                            .Field("z", &RotateAnyObject::z);
} // namespace
