/*
 * Builds and samples piecewise cubic curves, and converts them to and from text. The code relies
 * on key times being strictly increasing: the factories and the parser append through AddKey,
 * which enforces that order, and Evaluate needs it for its binary search and its division by the
 * segment length.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve AnimationCurve::Constant(float value) {
    AnimationCurve curve;
    curve.AddKey({0.0f, value});
    return curve;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve curve;
    // Linear(0, 1, 2, 5) gives slope 2 at both keys, which turns the cubic into a straight line.
    // Equal times take slope 0 instead of dividing by zero; AddKey then refuses the second key and
    // the curve stays at v0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    curve.AddKey({t0, v0, slope, slope});
    curve.AddKey({t1, v1, slope, slope});
    return curve;
}

bool AnimationCurve::AddKey(Key key) {
    // Negated so that a NaN time is refused as well; the first key's time is not checked.
    if (!keys_.empty() && !(key.time > keys_.back().time)) return false;
    keys_.push_back(key);
    return true;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // A NaN time also ends here, so it never reaches the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time is now strictly between the first and last keys, so the key found always has one
    // before it. A time equal to a middle key's starts that key's segment, with s = 0.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Slopes are per second while s runs from 0 to 1, hence the factor span. Halfway between flat
    // keys "0 1" and "2 0.5", both value weights are 0.5 and the result is 0.75.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outSlope +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inSlope;
}

std::string AnimationCurve::ToText() const {
    if (keys_.empty()) return "none";
    std::string text;
    for (const Key& k : keys_) {
        if (!text.empty()) text += ", ";
        text += FormatNumber(k.time) + ' ' + FormatNumber(k.value);
        // Both slopes are written or neither, since FromText accepts only two or four numbers.
        if (k.inSlope != 0.0f || k.outSlope != 0.0f)
            text += ' ' + FormatNumber(k.inSlope) + ' ' + FormatNumber(k.outSlope);
    }
    return text;
}

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to push the last part. Empty parts are kept, so a trailing comma
    // yields a key without numbers, which FromText refuses.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::string_view w : split(text, ' '))
        if (!w.empty()) out.push_back(w);
    return out;
}

// "key N: PROBLEM"
Failure keyProblem(std::size_t index, std::string_view problem) {
    std::string message = "key ";
    message.append(std::to_string(index + 1)).append(": ").append(problem);
    return Fail(std::move(message));
}

} // namespace

Result<> AnimationCurve::FromText(std::string_view text) {
    if (text == "none") {
        keys_.clear();
        return {};
    }
    AnimationCurve parsed;
    const std::vector<std::string_view> keyTexts = split(text, ',');
    for (std::size_t i = 0; i < keyTexts.size(); ++i) {
        const std::vector<std::string_view> numbers = words(keyTexts[i]);
        if (numbers.size() != 2 && numbers.size() != 4)
            return keyProblem(
                i, QuotedProblem(keyTexts[i], "is not 'time value' or 'time value inSlope outSlope'"));
        float values[4] = {0, 0, 0, 0};
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            const Result<> parsed = TextCodec<float>::Parse(numbers[n], values[n], {});
            if (!parsed) return keyProblem(i, parsed.error());
            // AddKey would let through an infinite value or slope, or a NaN first time, so they
            // are stopped here.
            if (!std::isfinite(values[n]))
                return keyProblem(i, QuotedProblem(numbers[n], "is not a finite number"));
        }
        if (!parsed.AddKey({values[0], values[1], values[2], values[3]}))
            return keyProblem(i, QuotedProblem(keyTexts[i], "is not later than the key before it"));
    }
    *this = std::move(parsed);
    return {};
}

} // namespace engine
