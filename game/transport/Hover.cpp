/*
 * Moves the object with a routine that computes each position afresh from the rest point and the
 * world time, so errors never add up. Activation starts the routine, which records the rest point
 * first; deactivation stops it and puts the object back.
 */
#include "game/transport/Hover.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace {
float pingPong(float t, float length) {
    // A triangle wave, with negative times taken as 0. For length 1 and t 1.25 the cycle is 1.25
    // and the result 0.75, on the way back.
    const float cycle = std::fmod(std::max(t, 0.0f), length * 2.0f);
    return length - std::abs(cycle - length);
}
} // namespace

void Hover::OnActivated() {
    StopRoutine("Hover");
    StartRoutine("Hover", HoverRoutine());
}

void Hover::OnDeactivated() {
    StopRoutine("Hover");
    // Before the routine has first run, rest_ is not yet the object's own position and must not be
    // written back.
    if (moving_) transform().setLocalPosition(rest_);
    moving_ = false;
}

glm::vec3 Hover::PositionAt(glm::vec3 rest, float time) const {
    const float length = glm::length(direction);
    if (length == 0.0f || !std::isfinite(length)) return rest; // no direction, no motion
    const float p = pingPong(time * rate, 1.0f);
    // Smoothing turns p = 0.25 into about 0.156 and leaves 0, 0.5 and 1 as they are.
    const float t = std::clamp(smooth ? p * p * (3.0f - 2.0f * p) : p, 0.0f, 1.0f);
    return rest + direction / length * distance * t;
}

engine::Routine Hover::HoverRoutine() {
    rest_ = transform().localPosition();
    moving_ = true;
    while (true) {
        transform().setLocalPosition(PositionAt(rest_, float(world().time().time)));
        co_await engine::NextFrame{};
    }
}

namespace {
const auto registered = engine::Reflect<Hover>("Hover")
                            .Field("smooth", &Hover::smooth)
                            .Field("direction", &Hover::direction)
                            .Field("distance", &Hover::distance)
                            .Field("rate", &Hover::rate)
                            .Field("start", &Hover::start)
                            .Field("end", &Hover::end);
} // namespace
