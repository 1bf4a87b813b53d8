/*
 * Turns the object on every update by speed times the frame's scaled time: 90 degrees per second
 * over a 0.02 s frame gives 1.8 degrees.
 */
#include "game/world/Object_Rotation.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/AxisTurn.h"

void Object_Rotation::OnUpdate() { TurnAboutAxes(transform(), speed * world().time().deltaTime, x, y, z); }

namespace {
const auto registered = engine::Reflect<Object_Rotation>("Object_Rotation")
                            .Field("speed", &Object_Rotation::speed)
                            .Field("x", &Object_Rotation::x)
                            .Field("y", &Object_Rotation::y)
                            .Field("z", &Object_Rotation::z);
} // namespace
