/*
 * Checks fades of a colour's alpha and of a plain float, and that vector tweens land exactly on
 * their end values. Each test keeps the animated value in a local, hands the tween a getter and a
 * setter that capture it, and steps the tweens by hand.
 */
#include "engine/tween/fade_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/tween/animated_value.h"

namespace engine {
namespace {

using testing::RunFrames;

TEST(FadeTo, FadesOnlyTheAlphaOfAColourAndKeepsColourChangesMadeMeanwhile) {
    Tweens tweens;
    glm::vec4 colour{1.0f, 0.5f, 0.25f, 1.0f};
    FadeTo(
        tweens, &colour, {}, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);

    RunFrames(tweens, 1, 0.5f);
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.5f, 0.25f, 0.5f));

    colour.r = 0.0f; // a highlight turned off while the label fades
    RunFrames(tweens, 1, 0.5f);
    // Red stays at 0, which shows that each step starts from the current colour and replaces only
    // alpha, instead of writing back a colour stored at the start.
    EXPECT_EQ(colour, glm::vec4(0.0f, 0.5f, 0.25f, 0.0f));
}

TEST(FadeTo, FadesAPlainOpacity) {
    Tweens tweens;
    float alpha = 0.0f;
    bool shown = false;
    FadeTo(
        tweens, &alpha, {}, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
        .OnComplete([&] { shown = true; });

    // Three steps of 0.1 s add up to the duration, so the last one must both set the end value and
    // report completion.
    RunFrames(tweens, 3, 0.1f);

    EXPECT_EQ(alpha, 1.0f);
    EXPECT_TRUE(shown);
}

TEST(FadeTo, AMissingColourAccessorIsReported) {
    LogCapture log;
    Tweens tweens;
    glm::vec4 colour{1.0f};
    // An empty std::function stands for the forgotten setter; the tween must log this rather than
    // call it.
    FadeTo(tweens, &colour, {}, [&] { return colour; }, std::function<void(glm::vec4)>(), 0.0f, 1.0f);

    RunFrames(tweens, 2, 1.0f);

    EXPECT_TRUE(log.contains(LogLevel::error, "without a setter"));
    EXPECT_EQ(colour.a, 1.0f);
}

TEST(TweensTo, VectorValuesReachTheirEndExactly) {
    Tweens tweens;
    glm::vec2 size{3.0f, 7.0f};
    glm::vec3 offset{0.1f, 0.2f, 0.3f};
    glm::vec4 tint{0.9f, 0.8f, 0.7f, 0.6f};
    // Start plus difference can miss an end such as 0.3 by a rounding error, hence the exact
    // comparisons below.
    tweens.To(&size, {}, [&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(0.3f, 0.7f), 0.3f);
    tweens.To(&offset, {}, [&] { return offset; }, [&](glm::vec3 v) { offset = v; }, glm::vec3(-0.7f), 0.3f);
    tweens.To(&tint, {}, [&] { return tint; }, [&](glm::vec4 v) { tint = v; }, glm::vec4(0.1f), 0.3f);

    RunFrames(tweens, 1, 0.1f);
    EXPECT_NE(size, glm::vec2(0.3f, 0.7f));
    RunFrames(tweens, 2, 0.1f);

    EXPECT_EQ(size, glm::vec2(0.3f, 0.7f));
    EXPECT_EQ(offset, glm::vec3(-0.7f));
    EXPECT_EQ(tint, glm::vec4(0.1f));
}

} // namespace
} // namespace engine
