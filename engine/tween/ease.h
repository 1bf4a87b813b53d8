#pragma once

namespace engine {

// Shapes of a tween's progress over time. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// Maps linear progress t in [0, 1] to eased progress. The ends are exact (0 -> 0, 1 -> 1) so that a
// finished tween lands precisely on its end value; the Back eases overshoot in between.
float ApplyEase(Ease ease, float t);

} // namespace engine
