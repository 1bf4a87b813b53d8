// Counts heap allocations made through operator new by this test program, to check that frames in
// which the tweens have nothing new to do cost no allocation.

#include "engine/tween/tweens.h"
#include "tests/engine/tween/animated_value.h"
#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::AnimatedValue;
using testing::RunFrames;
using testing::TweenValue;

TEST(TweensAllocation, TheCounterSeesTheAllocationsOfANewTween) {
    // Without this the tests below would also pass if the counting operator new were bypassed.
    Tweens tweens;
    AnimatedValue a;
    EXPECT_GT(test_support::AllocationsDuring([&] { TweenValue(tweens, a, 1.0f, 1.0f); }), 0);
}

TEST(TweensAllocation, AnEmptyUpdateAllocatesNothing) {
    Tweens tweens;
    EXPECT_EQ(test_support::AllocationsDuring([&] { RunFrames(tweens, 100, 0.016f); }), 0);
}

TEST(TweensAllocation, StepsOfRunningTweensAllocateNothing) {
    Tweens tweens;
    AnimatedValue values[20];
    for (AnimatedValue& v : values)
        TweenValue(tweens, v, 1.0f, 1.0f).SetLoopsPingPong();
    RunFrames(tweens, 1, 0.016f); // takes the new tweens in

    EXPECT_EQ(test_support::AllocationsDuring([&] { RunFrames(tweens, 200, 0.016f); }), 0);
    EXPECT_EQ(tweens.count(), 20u);
}

TEST(TweensAllocation, UpdatesAfterTheLastTweenEndedAllocateNothing) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 1.0f, 0.1f);
    RunFrames(tweens, 10, 0.016f);
    ASSERT_EQ(tweens.count(), 0u);

    EXPECT_EQ(test_support::AllocationsDuring([&] { RunFrames(tweens, 100, 0.016f); }), 0);
}

} // namespace
} // namespace engine
