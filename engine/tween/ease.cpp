/*
 * Maps linear tween progress to eased progress through one small formula per ease. ApplyEase
 * settles both ends itself and hands only values strictly between 0 and 1 to curve, which picks
 * the formula. The cubic and Back Out forms reuse their In form turned half round, as 1 - in(1 -
 * t).
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// With this value inBack dips to about -0.1 near t = 0.42 before it rises, and outBack peaks at
// about 1.1 near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

float inQuad(float t) { return t * t; }
float outQuad(float t) { return t * (2.0f - t); }
float inOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

float inCubic(float t) { return t * t * t; }
float outCubic(float t) { return 1.0f - inCubic(1.0f - t); }
float inOutCubic(float t) { return t < 0.5f ? 4.0f * inCubic(t) : 1.0f - 4.0f * inCubic(1.0f - t); }

float inSine(float t) { return 1.0f - std::cos(t * kHalfPi); }
float outSine(float t) { return std::sin(t * kHalfPi); }
float inOutSine(float t) { return 0.5f * (1.0f - std::cos(2.0f * kHalfPi * t)); }

float inBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float outBack(float t) { return 1.0f - inBack(1.0f - t); }
float inOutBack(float t) {
    const float s = kInOutBackOvershoot;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((s + 1.0f) * u - s);
    }
    // Runs from -1 to 0, so at t = 0.5 both halves give 0.5 and the curve has no jump.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

float curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inQuad(t);
    case Ease::OutQuad: return outQuad(t);
    case Ease::InOutQuad: return inOutQuad(t);
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return outCubic(t);
    case Ease::InOutCubic: return inOutCubic(t);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return outSine(t);
    case Ease::InOutSine: return inOutSine(t);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return outBack(t);
    case Ease::InOutBack: return inOutBack(t);
    }
    // An Ease value outside the enumerators ends up here and runs linearly.
    return t;
}

} // namespace

float ApplyEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return curve(ease, t);
}

} // namespace engine
