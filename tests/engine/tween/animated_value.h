#pragma once

#include <memory>

#include "engine/tween/tweens.h"

namespace engine::testing {

// A float that a tween animates, counting the writes so that tests can tell "stood still" from
// "was written with the same value".
struct AnimatedValue {
    float value = 0.0f;
    int writes = 0;
    int completions = 0;
};

inline Tween& TweenValue(Tweens& tweens, AnimatedValue& animated, float end, float duration,
                         std::weak_ptr<const void> guard = {}) {
    return tweens
        .To(
            &animated, std::move(guard), [&animated] { return animated.value; },
            [&animated](float v) {
                animated.value = v;
                ++animated.writes;
            },
            end, duration)
        .OnComplete([&animated] { ++animated.completions; });
}

// Steps a game that runs at normal speed: scaled and unscaled time advance together.
inline void RunFrames(Tweens& tweens, int frames, float delta) {
    for (int i = 0; i < frames; ++i) tweens.Update(delta, delta);
}

} // namespace engine::testing
