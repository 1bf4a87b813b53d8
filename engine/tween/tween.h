#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    restart,  // every loop runs from the start value to the end value again
    pingPong, // odd loops run backwards, from the end value to the start value
};

// One animation of a value over time, owned by a Tweens. The reference handed out on creation is for
// configuring the tween right away; it goes stale once the tween completes or is killed.
//
// Timeline: the delay (once), then `loops` runs of `duration` seconds each. The start value is read
// when the delay is over, so it sees whatever happened to the value in the meantime. A duration of 0
// jumps to the end value on the first update after the delay and completes, whatever the loops.
class Tween {
  public:
    static constexpr int kEndless = -1;

    // `guard`: when this expires (its object was destroyed) the tween dies without completing. An
    // empty weak_ptr means the tween is not guarded.
    Tween(const void* target, std::weak_ptr<const void> guard, float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // count: how many runs in total (1 = play once), or kEndless (any negative count).
    Tween& SetLoops(int count, LoopType type = LoopType::restart);
    Tween& SetLoopsPingPong() { return SetLoops(kEndless, LoopType::pingPong); }
    // An independent tween runs on unscaled time, so it keeps moving while the game is paused.
    Tween& SetIndependentOfTimeScale(bool independent = true);
    // Called once when the last loop ends; never for endless loops, a kill or an expired guard.
    Tween& OnComplete(std::function<void()> callback);

    const void* target() const { return target_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool independentOfTimeScale() const { return independent_; }

  protected:
    // Reads the start value; called once, when the delay is over.
    virtual void Begin() = 0;
    // Sets the value for an eased progress: 0 is the start value, 1 the end value (Back eases go
    // beyond both).
    virtual void Apply(float easedProgress) = 0;

  private:
    friend class Tweens;
    enum class Step { running, completed, dead };

    Step advance(float scaledDelta, float unscaledDelta);
    bool guardExpired() const;
    bool finishDelay(double& delta);
    bool play(double delta);
    void passLoops(double count);
    float easedProgress(std::int64_t loop, double fraction) const;
    bool endless() const { return loops_ < 0; }

    const void* target_;
    std::weak_ptr<const void> guard_;
    bool guarded_;
    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::restart;
    bool independent_ = false;
    std::function<void()> onComplete_;

    bool started_ = false;
    bool killed_ = false;
    double delayElapsed_ = 0.0;
    double loopElapsed_ = 0.0;
    std::int64_t loop_ = 0; // index of the running loop; kept to its parity when endless
};

} // namespace engine
