#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace engine {

// The running tweens of one world, advanced once per frame.
//
// A tween created now (even from inside a tween's callback) first moves on the next Update. A tween
// killed while Update runs (say by another tween's OnComplete) never moves again. Targets are plain
// keys: any address that names what is animated, used only to kill its tweens together.
class Tweens {
  public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    void Update(float scaledDelta, float unscaledDelta);

    Tween& To(const void* target, std::weak_ptr<const void> guard, std::function<float()> get,
              std::function<void(float)> set, float end, float duration);
    Tween& To(const void* target, std::weak_ptr<const void> guard, std::function<glm::vec2()> get,
              std::function<void(glm::vec2)> set, glm::vec2 end, float duration);
    Tween& To(const void* target, std::weak_ptr<const void> guard, std::function<glm::vec3()> get,
              std::function<void(glm::vec3)> set, glm::vec3 end, float duration);
    Tween& To(const void* target, std::weak_ptr<const void> guard, std::function<glm::vec4()> get,
              std::function<void(glm::vec4)> set, glm::vec4 end, float duration);

    // Takes any kind of tween: Add<MyTween>(constructor arguments...).
    template <std::derived_from<Tween> T, class... Args>
    T& Add(Args&&... args) {
        auto tween = std::make_unique<T>(std::forward<Args>(args)...);
        T& handle = *tween;
        pending_.push_back(std::move(tween));
        return handle;
    }

    // Kills every tween of `target` without completing it. A null target kills nothing.
    void Kill(const void* target);
    void KillAll();
    // Tweens not yet completed or killed, including those that start next frame.
    std::size_t count() const;

  private:
    using TweenList = std::vector<std::unique_ptr<Tween>>;

    void startPending();
    void advance(Tween& tween, float scaledDelta, float unscaledDelta);
    void killWhere(const std::function<bool(const Tween&)>& doomed);
    void removeKilled();

    TweenList active_;
    TweenList pending_;
    bool updating_ = false;
};

} // namespace engine
