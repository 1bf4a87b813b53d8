/*
 * Checks how a tween spends its time, driving a Tweens set frame by frame and comparing an
 * AnimatedValue with hand-worked numbers. TweenValue ties the two together; the AnimatedValue
 * holds the current value and counts writes and completions, so a test can tell a tween that
 * stands still from one that writes the same value again. RunFrames supplies ordinary frames,
 * while the time-scale tests call Update themselves with separate scaled and unscaled deltas.
 * Steps of 0.25 s and 0.5 s are exact in float, so there a boundary falls precisely on a frame's
 * end.
 */
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/animated_value.h"
#include "tests/support/game_frame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

using testing::AnimatedValue;
using testing::RunFrames;
using testing::TweenValue;

struct FrameRateCase {
    float duration;
    float frameDelta;
    int frames; // the frame on which the tween must end
};

TEST(TweenTimeline, EndsExactlyOnTheEndValueOnTheFrameItsDurationIsReachedAndCompletesOnce) {
    // Sums of float frame deltas come out a hair short or long of the duration.
    const FrameRateCase cases[] = {{1.0f, 1.0f / 60.0f, 60}, {1.0f, 0.1f, 10}, {0.5f, kFrame, 15},
                                   {2.0f, 0.25f, 8},         {0.3f, 0.1f, 3},  {1.0f, 1.0f / 144.0f, 144}};
    for (const FrameRateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration << ", frame " << c.frameDelta);
        Tweens tweens;
        // Neither 0.1 nor 0.3 has an exact float form, so an interpolated last step could miss the
        // end by a rounding error. The exact comparison below demands the end value itself.
        AnimatedValue a{.value = 0.1f};
        TweenValue(tweens, a, 0.3f, c.duration);

        // Stopping one frame short catches a tween that ends early because the summed deltas ran
        // slightly long.
        RunFrames(tweens, c.frames - 1, c.frameDelta);
        EXPECT_LT(a.value, 0.3f);
        EXPECT_EQ(a.completions, 0);

        RunFrames(tweens, 1, c.frameDelta);
        EXPECT_EQ(a.value, 0.3f); // exactly, not within a tolerance
        EXPECT_EQ(a.completions, 1);
        EXPECT_EQ(tweens.count(), 0u);

        // Five more frames must leave the write count alone: a finished tween may not even rewrite
        // its end value, which game code may have changed since.
        const int writes = a.writes;
        RunFrames(tweens, 5, c.frameDelta);
        EXPECT_EQ(a.completions, 1);
        EXPECT_EQ(a.writes, writes);
    }
}

TEST(TweenTimeline, FollowsItsEaseDefaultingToOutQuad) {
    Tweens tweens;
    AnimatedValue byDefault, linear, inOut;
    TweenValue(tweens, byDefault, 10.0f, 1.0f);
    TweenValue(tweens, linear, 10.0f, 1.0f).SetEase(Ease::Linear);
    TweenValue(tweens, inOut, 10.0f, 1.0f).SetEase(Ease::InOutQuad);

    RunFrames(tweens, 1, 0.25f);
    // At a quarter of the time OutQuad gives 1 - 0.75 * 0.75 = 0.4375 and InOutQuad gives 2 * 0.25
    // * 0.25 = 0.125. At half time they give 0.75 and 0.5, so only the first check separates
    // InOutQuad from Linear.
    EXPECT_FLOAT_EQ(byDefault.value, 10.0f * 0.4375f);
    EXPECT_FLOAT_EQ(linear.value, 2.5f);
    EXPECT_FLOAT_EQ(inOut.value, 1.25f);

    RunFrames(tweens, 1, 0.25f);
    EXPECT_FLOAT_EQ(byDefault.value, 7.5f);
    EXPECT_FLOAT_EQ(linear.value, 5.0f);
    EXPECT_FLOAT_EQ(inOut.value, 5.0f);
}

TEST(TweenTimeline, AFrameLongerThanTheTweenFinishesIt) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 4.0f, 0.5f);

    // The frame is six times the duration; the 2.5 s left over must not carry the value past 4.
    RunFrames(tweens, 1, 3.0f);

    EXPECT_EQ(a.value, 4.0f);
    EXPECT_EQ(a.completions, 1);
}

TEST(TweenTimeline, ReadsItsStartValueOnItsFirstUpdateNotWhenCreated) {
    Tweens tweens;
    AnimatedValue a{.value = 0.0f};
    TweenValue(tweens, a, 10.0f, 1.0f).SetEase(Ease::Linear);
    a.value = 6.0f; // moved by game code after the tween was made

    RunFrames(tweens, 1, 0.5f);

    // Half way from 6 to 10 is 8. A start value taken at creation would give 5 instead.
    EXPECT_FLOAT_EQ(a.value, 8.0f);
}

TEST(TweenTimeline, DelayPostponesTheStartAndTheStartValueIsReadWhenItIsOver) {
    Tweens tweens;
    AnimatedValue a{.value = 0.0f};
    TweenValue(tweens, a, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);

    // 0.75 s of the 1 s delay: the setter must not be called while waiting, or it would overwrite
    // what game code does to the value meanwhile.
    RunFrames(tweens, 3, 0.25f);
    EXPECT_EQ(a.writes, 0);
    a.value = 2.0f; // changed during the delay: the tween must run from here

    RunFrames(tweens, 1, 0.25f); // the delay ends exactly at this frame's end
    EXPECT_FLOAT_EQ(a.value, 2.0f);
    // Half of the 1 s run from the re-read start: 2 + (10 - 2) * 0.5 = 6.
    RunFrames(tweens, 2, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 6.0f);
    RunFrames(tweens, 2, 0.25f);
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(a.completions, 1);
}

TEST(TweenTimeline, TheRestOfTheFrameThatEndsTheDelayAlreadyCounts) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);

    // 0.75 s minus the 0.5 s delay leaves 0.25 s of running, hence 2.5. Dropping the remainder
    // would make delayed tweens end later at low frame rates.
    RunFrames(tweens, 1, 0.75f);

    EXPECT_FLOAT_EQ(a.value, 2.5f);
}

TEST(TweenTimeline, ZeroDurationJumpsToTheEndOnTheFirstUpdateAfterItsDelay) {
    Tweens tweens;
    AnimatedValue now, later;
    TweenValue(tweens, now, 5.0f, 0.0f);
    TweenValue(tweens, later, 5.0f, 0.0f).SetDelay(0.5f);
    // Even a tween of no length waits for an update, so the settings chained after its creation
    // still take effect.
    EXPECT_EQ(now.writes, 0);

    RunFrames(tweens, 1, 0.25f);
    EXPECT_EQ(now.value, 5.0f);
    EXPECT_EQ(now.completions, 1);
    EXPECT_EQ(later.writes, 0);

    // The delay reaches 0.5 s exactly here, and the jump and the completion come in that same
    // frame.
    RunFrames(tweens, 1, 0.25f);
    EXPECT_EQ(later.value, 5.0f);
    EXPECT_EQ(later.completions, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(TweenTimeline, AtTimeScaleZeroANormalTweenStandsStillAndAnIndependentOneRuns) {
    Tweens tweens;
    AnimatedValue paused, independent, delayedPaused;
    TweenValue(tweens, paused, 10.0f, 1.0f);
    TweenValue(tweens, independent, 10.0f, 1.0f).SetIndependentOfTimeScale();
    TweenValue(tweens, delayedPaused, 10.0f, 1.0f).SetDelay(0.1f);

    // Update takes the scaled delta first and the unscaled one second. Ten frames of 0.1 s finish
    // the independent tween while the other two get no time at all.
    for (int frame = 0; frame < 10; ++frame) tweens.Update(0.0f, 0.1f);

    EXPECT_EQ(paused.value, 0.0f);
    EXPECT_EQ(paused.completions, 0);
    EXPECT_EQ(delayedPaused.writes, 0); // a delay waits on the same clock as the tween
    EXPECT_EQ(independent.value, 10.0f);
    EXPECT_EQ(independent.completions, 1);

    for (int frame = 0; frame < 10; ++frame) tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(paused.value, 10.0f);
    EXPECT_EQ(paused.completions, 1);
}

TEST(TweenTimeline, AnIndependentTweenIgnoresScaledTime) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 10.0f, 1.0f).SetIndependentOfTimeScale(true);

    // The reverse of the test above: 2.5 s pass on the scaled clock and none on the unscaled one,
    // so a tween that reads the wrong delta would finish here.
    for (int frame = 0; frame < 5; ++frame) tweens.Update(0.5f, 0.0f);

    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(a.completions, 0);
}

// A linear tween from 0 to 1 and back with a period of two seconds.
float triangleWave(float time) {
    // The second half of each period is mirrored: at 3.25 s the phase is 1.25 and the result 0.75.
    const float phase = std::fmod(time, 2.0f);
    return phase < 1.0f ? phase : 2.0f - phase;
}

TEST(TweenTimeline, PingPongGoesBackAndForthEndlessly) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoopsPingPong();

    float time = 0.0f;
    for (int frame = 0; frame < 400; ++frame) { // 100 seconds: 50 round trips
        RunFrames(tweens, 1, 0.25f);
        time += 0.25f;
        // ASSERT stops at the first wrong frame, so one drift does not print hundreds of failures.
        ASSERT_NEAR(a.value, triangleWave(time), 1e-4f) << "at " << time << " s";
    }
    EXPECT_EQ(a.completions, 0);
    EXPECT_EQ(tweens.count(), 1u);
}

TEST(TweenTimeline, PingPongPlaysTheWayBackAsTheWayOutInReverse) {
    // So that an eased swing has no jump where it turns.
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoopsPingPong();

    RunFrames(tweens, 3, 0.25f);
    // OutQuad at 0.75 is 1 - 0.25 * 0.25 = 0.9375. At 1.25 s the way back has to read the same
    // point of the curve; easing the return leg afresh would give 1 - 0.4375 = 0.5625.
    const float outAt075 = a.value;
    RunFrames(tweens, 2, 0.25f); // 1.25 s: a quarter of the way back
    EXPECT_FLOAT_EQ(a.value, outAt075);
}

TEST(TweenTimeline, PingPongAcrossSeveralLegsInOneFrameLandsOnTheRightLeg) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoopsPingPong();

    // Three whole legs and a quarter of the fourth: 1 - 0.25 = 0.75. One more second gives 4.25 s,
    // a quarter into the fifth leg.
    RunFrames(tweens, 1, 3.25f); // the fourth leg, which runs backwards
    EXPECT_NEAR(a.value, 0.75f, 1e-5f);
    RunFrames(tweens, 1, 1.0f); // the fifth, forwards again
    EXPECT_NEAR(a.value, 0.25f, 1e-5f);
}

TEST(TweenTimeline, CountedLoopsRepeatThenCompleteOnceOnTheLastLoopsEnd) {
    struct LoopCase {
        const char* name;
        int loops;
        LoopType type;
        float valueAt1_25; // a quarter into the second loop
        float finalValue;
    };
    // An even number of ping-pong loops finishes on the start value and an odd number on the end
    // value, so the final write cannot simply be the end value.
    const LoopCase cases[] = {
        {"restart x3", 3, LoopType::restart, 0.25f, 1.0f},
        {"ping-pong x2 ends back at the start", 2, LoopType::pingPong, 0.75f, 0.0f},
        {"ping-pong x3 ends at the end", 3, LoopType::pingPong, 0.75f, 1.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens tweens;
        AnimatedValue a;
        TweenValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);

        RunFrames(tweens, 5, 0.25f);
        EXPECT_NEAR(a.value, c.valueAt1_25, 1e-5f);

        // Each loop takes four frames. With the 5 frames before and the 1 after, this makes 4 *
        // loops in all: for three loops 5 + 6 + 1 = 12, so completion is checked one frame early
        // and then on time.
        RunFrames(tweens, 4 * c.loops - 6, 0.25f);
        EXPECT_EQ(a.completions, 0);
        RunFrames(tweens, 1, 0.25f);
        EXPECT_EQ(a.value, c.finalValue);
        EXPECT_EQ(a.completions, 1);
        EXPECT_EQ(tweens.count(), 0u);
    }
}

TEST(TweenTimeline, TheDelayComesOnceNotBeforeEveryLoop) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).SetLoops(2, LoopType::restart);

    // One delay and two loops take 3 s. A delay before each loop would need 4 s, and the tween
    // would not have completed yet.
    RunFrames(tweens, 3, 1.0f);

    EXPECT_EQ(a.completions, 1);
}

TEST(TweenTimeline, BadSettingsAreReportedAndReplacedBySafeOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct BadCase {
        const char* name;
        // A std::function rather than a plain function pointer, because the NaN case captures its
        // value.
        std::function<void(Tweens&, AnimatedValue&)> make;
        const char* reported;
    };
    // The delay and loop cases have zero duration, so one short frame is enough to complete them
    // once the bad setting has been replaced.
    const BadCase cases[] = {
        {"negative duration", [](Tweens& t, AnimatedValue& a) { TweenValue(t, a, 1.0f, -2.0f); }, "duration"},
        {"NaN duration", [nan](Tweens& t, AnimatedValue& a) { TweenValue(t, a, 1.0f, nan); }, "duration"},
        {"negative delay",
         [](Tweens& t, AnimatedValue& a) { TweenValue(t, a, 1.0f, 0.0f).SetDelay(-1.0f); }, "delay"},
        {"infinite delay",
         [](Tweens& t, AnimatedValue& a) {
             TweenValue(t, a, 1.0f, 0.0f).SetDelay(std::numeric_limits<float>::infinity());
         },
         "delay"},
        {"zero loops",
         [](Tweens& t, AnimatedValue& a) { TweenValue(t, a, 1.0f, 0.0f).SetLoops(0, LoopType::restart); },
         "loop count 0"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Tweens tweens;
        AnimatedValue a;
        c.make(tweens, a);

        // Checked before a frame runs: the report comes from the call with the bad setting, where
        // the mistake was made, not from a later update.
        EXPECT_TRUE(log.contains(LogLevel::error, c.reported));
        RunFrames(tweens, 1, 0.1f);
        EXPECT_EQ(a.value, 1.0f);
        EXPECT_EQ(a.completions, 1);
    }
}

TEST(TweenTimeline, ABadFrameDeltaIsReportedAndCountsAsNoTime) {
    LogCapture log;
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(tweens, 1, 0.5f);

    // Both deltas are bad in different ways, and each must be reported under its own name. Had NaN
    // or -3 reached the elapsed time, the tween could not finish on the next half second.
    tweens.Update(-3.0f, std::numeric_limits<float>::quiet_NaN());

    EXPECT_TRUE(log.contains(LogLevel::error, "scaled frame delta"));
    EXPECT_TRUE(log.contains(LogLevel::error, "unscaled frame delta"));
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    RunFrames(tweens, 1, 0.5f);
    EXPECT_EQ(a.completions, 1);
}

TEST(TweenTimeline, ATweenWithoutSetterIsReportedAndStillKeepsItsTime) {
    LogCapture log;
    Tweens tweens;
    bool completed = false;
    // The first null is the target, the empty braces are the guard and the second null is the
    // missing setter. The getter is present, so only the setter is at fault.
    tweens.To(nullptr, {}, [] { return 0.0f; }, nullptr, 1.0f, 0.5f).OnComplete([&] { completed = true; });

    EXPECT_TRUE(log.contains(LogLevel::error, "without a setter"));
    RunFrames(tweens, 1, 0.25f);
    EXPECT_FALSE(completed);
    RunFrames(tweens, 1, 0.25f);
    EXPECT_TRUE(completed); // whatever waits for it still goes on
}

} // namespace
} // namespace engine
