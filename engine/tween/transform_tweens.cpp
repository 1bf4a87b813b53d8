/*
 * Builds tweens that read and write a Transform through its own getters and setters. The scale,
 * move and rotate-to functions wrap a pair of member functions in lambdas and add a ValueTween,
 * for the whole property or for one axis; RotateAround adds a tween type of its own that stores a
 * start rotation and turns from it. Each tween holds the transform by reference and carries the
 * life token of its scene object as guard, which Tween::advance checks before it calls Begin or
 * Apply.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/value_tween.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {
namespace {

std::weak_ptr<const void> guardOf(const Transform& transform) { return transform.sceneObject().lifeToken(); }

// Callers must name T, because deduction fails for a lambda passed as a std::function<T()>.
template <class T>
Tween& addTransformTween(Tweens& tweens, Transform& transform, std::function<T()> get,
                         std::function<void(T)> set, T end, float duration) {
    return tweens.Add<ValueTween<T>>(&transform, guardOf(transform), std::move(get), std::move(set), end,
                                     duration);
}

template <class T>
using Getter = T (Transform::*)() const;
template <class T>
using Setter = void (Transform::*)(T);

// Tweens a whole transform property read and written through a getter / setter pair.
template <class T>
Tween& addPropertyTween(Tweens& tweens, Transform& transform, Getter<T> get, Setter<T> set, T end,
                        float duration) {
    return addTransformTween<T>(
        tweens, transform, [&transform, get] { return (transform.*get)(); },
        [&transform, set](T value) { (transform.*set)(value); }, end, duration);
}

// Tweens one axis of a vector property; the other two keep whatever they hold at each step.
Tween& addAxisTween(Tweens& tweens, Transform& transform, Getter<glm::vec3> get, Setter<glm::vec3> set,
                    int axis, float end, float duration) {
    return addTransformTween<float>(
        tweens, transform, [&transform, get, axis] { return (transform.*get)()[axis]; },
        [&transform, get, set, axis](float value) {
            // Reads the vector afresh on each step, so a tween of x and other code that moves y
            // can run together.
            glm::vec3 v = (transform.*get)();
            v[axis] = value;
            (transform.*set)(v);
        },
        end, duration);
}

// Turns about a fixed local axis by a growing angle; the start rotation is read when the tween starts.
class AxisRotationTween final : public Tween {
  public:
    AxisRotationTween(Transform& transform, glm::vec3 axis, float degrees, float duration)
        : Tween(&transform, guardOf(transform), duration), transform_(transform), axis_(axis),
          radians_(glm::radians(degrees)) {}

  protected:
    // Read once, not per loop, so restarting loops jump back to this rotation instead of adding
    // up.
    void Begin() override { start_ = transform_.localRotation(); }
    void Apply(float easedProgress) override {
        // Multiplying on the right turns about the local axis. The angle itself is eased, not the
        // way to an end rotation, so 360 degrees makes a full turn: at eased progress 0.25 it
        // stands at 90.
        transform_.setLocalRotation(start_ * glm::angleAxis(radians_ * easedProgress, axis_));
    }

  private:
    Transform& transform_;
    glm::vec3 axis_;
    float radians_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace

Tween& ScaleTo(Tweens& tweens, Transform& transform, glm::vec3 scale, float duration) {
    return addPropertyTween(tweens, transform, &Transform::localScale, &Transform::setLocalScale, scale,
                            duration);
}

Tween& ScaleYTo(Tweens& tweens, Transform& transform, float scaleY, float duration) {
    return addAxisTween(tweens, transform, &Transform::localScale, &Transform::setLocalScale, 1, scaleY,
                        duration);
}

Tween& MoveTo(Tweens& tweens, Transform& transform, glm::vec3 position, float duration) {
    return addPropertyTween(tweens, transform, &Transform::position, &Transform::setPosition, position,
                            duration);
}

Tween& LocalMoveTo(Tweens& tweens, Transform& transform, glm::vec3 localPosition, float duration) {
    return addPropertyTween(tweens, transform, &Transform::localPosition, &Transform::setLocalPosition,
                            localPosition, duration);
}

Tween& LocalMoveXTo(Tweens& tweens, Transform& transform, float localX, float duration) {
    return addAxisTween(tweens, transform, &Transform::localPosition, &Transform::setLocalPosition, 0, localX,
                        duration);
}

Tween& RotateTo(Tweens& tweens, Transform& transform, glm::vec3 eulerDegrees, float duration) {
    // The end is a quaternion, so the tween slerps: from 0 to 270 degrees about one axis it turns
    // 90 the other way.
    return addPropertyTween(tweens, transform, &Transform::rotation, &Transform::setRotation,
                            glm::quat(glm::radians(eulerDegrees)), duration);
}

Tween& LocalRotateTo(Tweens& tweens, Transform& transform, glm::vec3 localEulerDegrees, float duration) {
    return addPropertyTween(tweens, transform, &Transform::localRotation, &Transform::setLocalRotation,
                            glm::quat(glm::radians(localEulerDegrees)), duration);
}

Tween& RotateAround(Tweens& tweens, Transform& transform, glm::vec3 axis, float degrees, float duration) {
    const float length = glm::length(axis);
    // Written with ! so that a NaN length is caught as well.
    if (!(length > 1e-6f)) {
        Log::Error("tween: RotateAround needs a non-zero axis, got (" + std::to_string(axis.x) + ", " +
                   std::to_string(axis.y) + ", " + std::to_string(axis.z) + "); the rotation stays as it is");
        // A tween is still added, so its delay, loops and OnComplete work as usual; zero degrees
        // keeps the rotation and the unit axis keeps the division below valid.
        degrees = 0.0f;
        axis = {0.0f, 1.0f, 0.0f};
    }
    // Takes the length again because the axis may have been replaced above.
    return tweens.Add<AxisRotationTween>(transform, axis / glm::length(axis), degrees, duration);
}

} // namespace engine
