#pragma once

#include "engine/core/text_codec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A value over time made of keys joined by cubic Hermite segments: each key has its time, its value
// and the slopes (value per second) the curve arrives with and leaves with. Before the first key and
// after the last the curve holds that key's value; a curve without keys is 0 everywhere.
//
// Text form, for scene data and the console: keys separated by commas, each "time value" (flat
// slopes) or "time value inSlope outSlope", times strictly increasing, e.g. "0 1, 2 0.5, 4 1 0.2 0.2".
// "none" is the empty curve.
class AnimationCurve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inSlope = 0.0f;
        float outSlope = 0.0f;
    };

    AnimationCurve() = default;
    static AnimationCurve Constant(float value);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // Adds a key after the others; a key at or before the last one's time is refused (false).
    bool AddKey(Key key);
    const std::vector<Key>& keys() const { return keys_; }
    float Evaluate(float time) const;

    std::string ToText() const;
    // Stores `text` as the curve, or fails with what is wrong with it (the curve is kept).
    Result<> FromText(std::string_view text);

  private:
    std::vector<Key> keys_;
};

template <>
struct TextCodec<AnimationCurve> {
    static std::string Format(const AnimationCurve& v) { return v.ToText(); }
    static Result<> Parse(std::string_view text, AnimationCurve& out, const TextContext&) {
        return out.FromText(text);
    }
};

} // namespace engine
