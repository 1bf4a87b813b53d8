#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace engine {

// Exact at both ends: at 1 this is `end` to the bit, which a + (b - a) * t is not.
template <class T>
T Interpolate(const T& start, const T& end, float t) {
    return start * (1.0f - t) + end * t;
}

// Rotations take the shortest way round.
inline glm::quat Interpolate(const glm::quat& start, const glm::quat& end, float t) {
    if (t == 0.0f) return start;
    if (t == 1.0f) return end;
    return glm::slerp(start, end, t);
}

// Tweens a value reached through a getter and a setter, from whatever the getter returns when the
// tween starts to `end`.
template <class T>
class ValueTween final : public Tween {
  public:
    ValueTween(const void* target, std::weak_ptr<const void> guard, std::function<T()> get,
               std::function<void(T)> set, T end, float duration)
        : Tween(target, std::move(guard), duration), get_(std::move(get)), set_(std::move(set)), end_(end) {
        if (!get_ || !set_) Log::Error(std::string("tween: created without ") + missingParts() +
                                       "; it will only wait out its time");
    }

  protected:
    void Begin() override {
        if (get_) start_ = get_();
    }
    void Apply(float easedProgress) override {
        if (get_ && set_) set_(Interpolate(start_, end_, easedProgress));
    }

  private:
    const char* missingParts() const {
        if (!get_ && !set_) return "a getter and a setter";
        return get_ ? "a setter" : "a getter";
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

} // namespace engine
