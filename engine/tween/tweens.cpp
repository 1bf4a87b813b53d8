/*
 * Owns a world's tweens and steps them. New ones wait in pending_; Update moves them to active_,
 * advances them and finally erases those marked killed_, the one flag shared by completion,
 * expired guards, exceptions and Kill. While updating_ is set, callbacks may add or kill tweens,
 * because additions go to pending_ and erasing waits until the walk is over.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

float validDelta(float delta, const char* what) {
    if (std::isfinite(delta) && delta >= 0.0f) return delta;
    Log::Error(std::string("tween: ") + what + " frame delta must be finite and >= 0, got " +
               std::to_string(delta) + "; using 0");
    return 0.0f;
}

template <class T>
Tween& addValueTween(Tweens& tweens, const void* target, std::weak_ptr<const void> guard,
                     std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return tweens.Add<ValueTween<T>>(target, std::move(guard), std::move(get), std::move(set), end, duration);
}

} // namespace

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    // A nested run would append to active_ and erase from it under the outer loop, and could
    // destroy the tween whose callback is still running.
    if (updating_) {
        Log::Error("tween: Tweens::Update called from inside a tween callback; ignored");
        return;
    }
    const float scaled = validDelta(scaledDelta, "scaled");
    const float unscaled = validDelta(unscaledDelta, "unscaled");
    updating_ = true;
    startPending();
    // Callbacks may create and kill tweens: creation only appends to pending_ and a kill only marks,
    // so active_ holds still while it is walked.
    for (auto& tween : active_)
        if (!tween->killed_) advance(*tween, scaled, unscaled);
    updating_ = false;
    removeKilled();
}

void Tweens::startPending() {
    // Moved entries leave null pointers in pending_ until the clear, so nothing may walk that list
    // in between.
    for (auto& tween : pending_)
        if (!tween->killed_) active_.push_back(std::move(tween));
    pending_.clear();
}

void Tweens::advance(Tween& tween, float scaledDelta, float unscaledDelta) {
    // Catching here keeps one throwing callback from stopping the other tweens or leaving
    // updating_ set, which would make later calls of Update return early.
    try {
        Tween::Step step = tween.advance(scaledDelta, unscaledDelta);
        if (step == Tween::Step::running) return;
        // Marked before the callback runs, so count() called from there no longer includes this
        // tween. The object itself lives until removeKilled, so the callback may kill its own
        // target.
        tween.killed_ = true;
        // The setter may have destroyed the guarded object; then its callback has nothing to act on.
        if (step == Tween::Step::completed && !tween.guardExpired() && tween.onComplete_) tween.onComplete_();
    } catch (const std::exception& e) {
        tween.killed_ = true;
        Log::Error(std::string("tween: a tween's callback threw (") + e.what() + "); the tween is killed");
    } catch (...) {
        tween.killed_ = true;
        Log::Error("tween: a tween's callback threw; the tween is killed");
    }
}

Tween& Tweens::To(const void* target, std::weak_ptr<const void> guard, std::function<float()> get,
                  std::function<void(float)> set, float end, float duration) {
    return addValueTween(*this, target, std::move(guard), std::move(get), std::move(set), end, duration);
}

Tween& Tweens::To(const void* target, std::weak_ptr<const void> guard, std::function<glm::vec2()> get,
                  std::function<void(glm::vec2)> set, glm::vec2 end, float duration) {
    return addValueTween(*this, target, std::move(guard), std::move(get), std::move(set), end, duration);
}

Tween& Tweens::To(const void* target, std::weak_ptr<const void> guard, std::function<glm::vec3()> get,
                  std::function<void(glm::vec3)> set, glm::vec3 end, float duration) {
    return addValueTween(*this, target, std::move(guard), std::move(get), std::move(set), end, duration);
}

Tween& Tweens::To(const void* target, std::weak_ptr<const void> guard, std::function<glm::vec4()> get,
                  std::function<void(glm::vec4)> set, glm::vec4 end, float duration) {
    return addValueTween(*this, target, std::move(guard), std::move(get), std::move(set), end, duration);
}

void Tweens::Kill(const void* target) {
    // Tweens made with a null target are left alone here; KillAll does reach them.
    if (!target) return;
    killWhere([target](const Tween& tween) { return tween.target() == target; });
}

void Tweens::KillAll() {
    killWhere([](const Tween&) { return true; });
}

// While Update runs, a kill only marks: the walk over active_ must not see the list change.
void Tweens::killWhere(const std::function<bool(const Tween&)>& doomed) {
    // Covers pending_ too, so a tween killed before its first Update never starts.
    for (TweenList* list : {&active_, &pending_})
        for (auto& tween : *list)
            if (doomed(*tween)) tween->killed_ = true;
    // Outside Update the tweens are destroyed at once, and references to them go stale with this
    // call.
    if (!updating_) removeKilled();
}

std::size_t Tweens::count() const {
    // Marked tweens stay in the lists until Update ends, so the sizes alone would count too many.
    auto alive = [](const std::unique_ptr<Tween>& tween) { return !tween->killed_; };
    return std::size_t(std::count_if(active_.begin(), active_.end(), alive) +
                       std::count_if(pending_.begin(), pending_.end(), alive));
}

void Tweens::removeKilled() {
    auto killed = [](const std::unique_ptr<Tween>& tween) { return tween->killed_; };
    std::erase_if(active_, killed);
    std::erase_if(pending_, killed);
}

} // namespace engine
