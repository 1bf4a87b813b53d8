#pragma once

#include <glm/glm.hpp>

#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace engine {

class Transform;

// Tweens of a transform. Each is keyed by the transform's address (tweens.Kill(&transform) stops
// them all) and dies with the transform's scene object.

// Local scale, all three axes / the vertical axis only.
Tween& ScaleTo(Tweens& tweens, Transform& transform, glm::vec3 scale, float duration);
Tween& ScaleYTo(Tweens& tweens, Transform& transform, float scaleY, float duration);

// World position / local position / local x only (y and z stay free for other tweens or code).
Tween& MoveTo(Tweens& tweens, Transform& transform, glm::vec3 position, float duration);
Tween& LocalMoveTo(Tweens& tweens, Transform& transform, glm::vec3 localPosition, float duration);
Tween& LocalMoveXTo(Tweens& tweens, Transform& transform, float localX, float duration);

// World / local rotation given as Euler angles in degrees, taking the shortest way round.
Tween& RotateTo(Tweens& tweens, Transform& transform, glm::vec3 eulerDegrees, float duration);
Tween& LocalRotateTo(Tweens& tweens, Transform& transform, glm::vec3 localEulerDegrees, float duration);

// Turns the transform by `degrees` about its own (local) `axis`, relative to its rotation when the
// tween starts. With ping-pong loops it swings back and forth around that rotation.
Tween& RotateAround(Tweens& tweens, Transform& transform, glm::vec3 axis, float degrees, float duration);

} // namespace engine
