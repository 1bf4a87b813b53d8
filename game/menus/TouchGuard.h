#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Component;
class World;
} // namespace engine

// Whether one of the fingers on the screen (or the mouse's drag) went down over a UI element: such a
// drag belongs to the UI (a scroll, a button held) and moves nothing in the world.
bool TouchStartedOverUi(engine::World& world);

// The camera a touch script drives: the one on its own object (the garage's showroom camera, which is
// drawn over the menu's main camera), else the main camera. Null when there is none.
engine::Camera* TouchCamera(const engine::Component& script);

// How far the fingers moved this frame as seen by `camera`, as world distance at `depth` in front of it.
glm::vec3 FingersWorldDelta(const engine::Camera& camera, float depth);
