/*
 * Advances a clock, samples the curve there and rebuilds the rotation from yaw alone.
 */
#include "game/world/Rotator_r.h"

#include "engine/core/heading.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

void Rotator_r::OnUpdate() {
    time += world().time().deltaTime;
    const float k = curve.Evaluate(time);
    // Curve value 0.5 at speed 4 adds 2 degrees, however long the frame lasted.
    transform().setRotation(engine::YawRotation(engine::YawDegrees(transform().rotation()) + k * speed));
}

namespace {
const auto registered = engine::Reflect<Rotator_r>("Rotator_r")
                            .Field("curve", &Rotator_r::curve)
                            .Field("speed", &Rotator_r::speed)
                            .Field("time", &Rotator_r::time);
} // namespace
