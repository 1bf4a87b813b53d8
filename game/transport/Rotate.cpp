/*
 * Turns its object each frame by the rate times the scaled frame time, about the normalised
 * direction.
 */
#include "game/transport/Rotate.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <cmath>

void Rotate::OnUpdate() {
    const float length = glm::length(direction);
    // A zero or non-finite length cannot be normalised, so the object keeps its rotation.
    if (length == 0.0f || !std::isfinite(length)) return;
    transform().Rotate(direction / length, rate * world().time().deltaTime);
}

namespace {
const auto registered =
    engine::Reflect<Rotate>("Rotate").Field("direction", &Rotate::direction).Field("rate", &Rotate::rate);
} // namespace
