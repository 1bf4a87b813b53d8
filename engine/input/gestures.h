#pragma once

#include "engine/core/event.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

// A finger's short touch without a drag, with the ray from the main camera through that point.
struct FingerTap {
    glm::vec2 screenPosition{0.0f};
    glm::vec3 rayOrigin{0.0f};
    glm::vec3 rayDirection{0.0f, 0.0f, 1.0f};
};

// The touch-gesture values of the current frame, from the fingers on the screen, or on a desktop
// from the mouse: a left-button drag is one finger, the wheel pinches, Ctrl + wheel twists.
class Gestures {
  public:
    // A window point and a depth to a world point, and a window point to a ray (both from the main
    // camera; the drawing code installs them). Until then a camera at the origin looking down +Z
    // with a 60 degree field of view stands in.
    using ScreenToWorld = std::function<glm::vec3(glm::vec2 screenPoint, float depth)>;
    using ScreenRay = std::function<void(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction)>;
    static void SetMainCamera(ScreenToWorld toWorld, ScreenRay ray);

    static glm::vec2 ScreenDelta(); // the fingers' average movement this frame, pixels
    static float TwistDegrees();    // how far two fingers turned this frame, counter-clockwise positive
    static float PinchScale();      // spread of two fingers now over before: 1 when nothing pinched
    // How far the fingers moved this frame, as world distance at `depth` in front of the camera.
    static glm::vec3 WorldDelta(float depth);
    static glm::vec3 ScreenToWorldPoint(glm::vec2 screenPoint, float depth);

    static Event<const FingerTap&> OnFingerTap;

    // Called by Input::BeginFrame with the fingers before and after this frame's events.
    static void Update(float realDelta);
    static void Reset();
};

} // namespace engine
