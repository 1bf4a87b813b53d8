/*
 * Moves one tween along its timeline: advance checks the guard, uses up the delay, calls Begin
 * once, and then play turns elapsed time into a loop index and a fraction, which easedProgress
 * maps to the value given to Apply. Time adds up in doubles, and what a frame leaves over at the
 * end of the delay or of a loop carries on into what follows.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Frame deltas are floats; a tween of one second stepped at 1/60 s must end on frame 60, not 61
// because the sum came out a rounding error short.
constexpr double kTimeTolerance = 1e-6;

// An empty weak_ptr has no control block while an expired one still has, and owner order tells
// them apart. A guard that has already expired therefore still counts, and the tween dies on its
// first advance.
bool hasOwner(const std::weak_ptr<const void>& guard) {
    const std::weak_ptr<const void> empty;
    return guard.owner_before(empty) || empty.owner_before(guard);
}

float validSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Error(std::string("tween: ") + what + " must be a finite number of seconds >= 0, got " +
               std::to_string(seconds) + "; using 0");
    return 0.0f;
}

} // namespace

Tween::Tween(const void* target, std::weak_ptr<const void> guard, float duration)
    : target_(target), guard_(std::move(guard)), guarded_(hasOwner(guard_)),
      duration_(validSeconds(duration, "duration")) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = validSeconds(seconds, "delay");
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (count == 0) {
        Log::Error("tween: loop count 0 is not a number of runs (use 1 to play once, kEndless to "
                   "repeat forever); playing once");
        count = 1;
    }
    loops_ = count < 0 ? kEndless : count;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetIndependentOfTimeScale(bool independent) {
    independent_ = independent;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

bool Tween::guardExpired() const { return guarded_ && guard_.expired(); }

Tween::Step Tween::advance(float scaledDelta, float unscaledDelta) {
    if (guardExpired()) return Step::dead;
    double delta = independent_ ? unscaledDelta : scaledDelta;
    if (!started_) {
        if (!finishDelay(delta)) return Step::running;
        started_ = true;
        Begin();
        // Must return before play, which divides by the duration.
        if (duration_ <= 0.0f) {
            Apply(1.0f);
            return Step::completed;
        }
    }
    return play(delta) ? Step::completed : Step::running;
}

// Returns whether the delay is over; `delta` keeps the part of the frame left after it.
bool Tween::finishDelay(double& delta) {
    const double remaining = double(delay_) - delayElapsed_;
    if (delta + kTimeTolerance < remaining) {
        delayElapsed_ += delta;
        return false;
    }
    // A delay with 0.1 s remaining and a frame of 0.3 s leave 0.2 s for the first loop.
    delta = std::max(0.0, delta - remaining);
    return true;
}

// Returns whether the last loop has ended.
bool Tween::play(double delta) {
    loopElapsed_ += delta;
    const double passed = std::floor((loopElapsed_ + kTimeTolerance) / duration_);
    if (passed >= 1.0) {
        if (!endless() && double(loop_) + passed >= double(loops_)) {
            // Uses the last loop's own end, however far the frame ran past it. Two ping-pong loops
            // end on loop 1 running backwards, so t is 0 and the value is back at its start.
            Apply(easedProgress(loops_ - 1, 1.0));
            return true;
        }
        passLoops(passed);
        // With loops of 1 s, 0.9 + 0.3 passes one loop and leaves 0.2. The tolerance can count a
        // loop slightly early, and the clamp then keeps the rest from going negative.
        loopElapsed_ = std::clamp(loopElapsed_ - passed * duration_, 0.0, double(duration_));
    }
    Apply(easedProgress(loop_, loopElapsed_ / duration_));
    return false;
}

void Tween::passLoops(double count) {
    if (endless())
        loop_ = (loop_ + std::int64_t(std::fmod(count, 2.0))) % 2; // only the direction matters
    else
        loop_ += std::int64_t(count); // below loops_, checked by the caller
}

float Tween::easedProgress(std::int64_t loop, double fraction) const {
    const bool backwards = loopType_ == LoopType::pingPong && loop % 2 == 1;
    // Time is mirrored before easing, so the way back retraces the way out: fraction 0.25 eases t
    // = 0.75.
    const float t = float(backwards ? 1.0 - fraction : fraction);
    return ApplyEase(ease_, t);
}

} // namespace engine
