#include "engine/tween/transform_tweens.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

std::weak_ptr<const void> guardOf(const Transform& transform) {
    return transform.sceneObject().lifeToken();
}

template <class T>
Tween& addTransformTween(Tweens& tweens, Transform& transform, std::function<T()> get,
                         std::function<void(T)> set, T end, float duration) {
    return tweens.Add<ValueTween<T>>(&transform, guardOf(transform), std::move(get), std::move(set), end,
                                     duration);
}

// Turns about a fixed local axis by a growing angle; the start rotation is read when the tween starts.
class AxisRotationTween final : public Tween {
  public:
    AxisRotationTween(Transform& transform, glm::vec3 axis, float degrees, float duration)
        : Tween(&transform, guardOf(transform), duration), transform_(transform), axis_(axis),
          radians_(glm::radians(degrees)) {}

  protected:
    void Begin() override { start_ = transform_.localRotation(); }
    void Apply(float easedProgress) override {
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
    return addTransformTween<glm::vec3>(
        tweens, transform, [&transform] { return transform.localScale(); },
        [&transform](glm::vec3 s) { transform.setLocalScale(s); }, scale, duration);
}

Tween& ScaleYTo(Tweens& tweens, Transform& transform, float scaleY, float duration) {
    return addTransformTween<float>(
        tweens, transform, [&transform] { return transform.localScale().y; },
        [&transform](float y) {
            glm::vec3 s = transform.localScale();
            s.y = y;
            transform.setLocalScale(s);
        },
        scaleY, duration);
}

Tween& MoveTo(Tweens& tweens, Transform& transform, glm::vec3 position, float duration) {
    return addTransformTween<glm::vec3>(
        tweens, transform, [&transform] { return transform.position(); },
        [&transform](glm::vec3 p) { transform.setPosition(p); }, position, duration);
}

Tween& LocalMoveTo(Tweens& tweens, Transform& transform, glm::vec3 localPosition, float duration) {
    return addTransformTween<glm::vec3>(
        tweens, transform, [&transform] { return transform.localPosition(); },
        [&transform](glm::vec3 p) { transform.setLocalPosition(p); }, localPosition, duration);
}

Tween& LocalMoveXTo(Tweens& tweens, Transform& transform, float localX, float duration) {
    return addTransformTween<float>(
        tweens, transform, [&transform] { return transform.localPosition().x; },
        [&transform](float x) {
            glm::vec3 p = transform.localPosition();
            p.x = x;
            transform.setLocalPosition(p);
        },
        localX, duration);
}

Tween& RotateTo(Tweens& tweens, Transform& transform, glm::vec3 eulerDegrees, float duration) {
    return addTransformTween<glm::quat>(
        tweens, transform, [&transform] { return transform.rotation(); },
        [&transform](glm::quat r) { transform.setRotation(r); }, glm::quat(glm::radians(eulerDegrees)),
        duration);
}

Tween& LocalRotateTo(Tweens& tweens, Transform& transform, glm::vec3 localEulerDegrees, float duration) {
    return addTransformTween<glm::quat>(
        tweens, transform, [&transform] { return transform.localRotation(); },
        [&transform](glm::quat r) { transform.setLocalRotation(r); },
        glm::quat(glm::radians(localEulerDegrees)), duration);
}

Tween& RotateAround(Tweens& tweens, Transform& transform, glm::vec3 axis, float degrees, float duration) {
    const float length = glm::length(axis);
    if (!(length > 1e-6f)) {
        Log::Error("tween: RotateAround needs a non-zero axis, got (" + std::to_string(axis.x) + ", " +
                   std::to_string(axis.y) + ", " + std::to_string(axis.z) + "); the rotation stays as it is");
        degrees = 0.0f;
        axis = {0.0f, 1.0f, 0.0f};
    }
    return tweens.Add<AxisRotationTween>(transform, axis / glm::length(axis), degrees, duration);
}

} // namespace engine
