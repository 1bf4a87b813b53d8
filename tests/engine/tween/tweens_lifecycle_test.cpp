/*
 * Checks who may end a tween and when: a kill by target, KillAll, an expired guard, a throwing
 * callback, and calls made back into Tweens while it is updating. The tests use the target address
 * as the key that Kill matches and a weak_ptr as the guard that ties a tween to its owner's life.
 * After the event they run more frames than the tween had left, so one that wrongly survived would
 * show up in the write or completion counts. count() is read as well, to see that dead tweens are
 * really dropped.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/animated_value.h"

namespace engine {
namespace {

using testing::AnimatedValue;
using testing::RunFrames;
using testing::TweenValue;

// Two values tweened on the same target key and one on its own.
class TweensOfTwoTargets : public ::testing::Test {
  protected:
    // One frame runs before each test body, so all three tweens have started and stand at 0.25.
    // That makes the kills hit running tweens, not ones still waiting for their first update.
    TweensOfTwoTargets() {
        TweenValue(tweens, door, 1.0f, 1.0f).SetEase(Ease::Linear);
        // Made through To because the key and the value differ: it is filed under door but moves
        // doorLight, which lets a single Kill(&door) end two tweens.
        tweens.To(&door, {}, [this] { return doorLight.value; }, [this](float v) { doorLight.value = v; },
                  1.0f, 1.0f);
        TweenValue(tweens, lamp, 1.0f, 1.0f).SetEase(Ease::Linear);
        RunFrames(tweens, 1, 0.25f);
    }

    Tweens tweens;
    AnimatedValue door, doorLight, lamp;
};

TEST_F(TweensOfTwoTargets, KillStopsEveryTweenOfThatTargetAndNoOther) {
    tweens.Kill(&door);
    const float doorAtKill = door.value, lightAtKill = doorLight.value;
    // 2.5 s is well over the 0.75 s left. The lamp reaching its end proves that the updates went
    // on and that the door did not stop for lack of them.
    RunFrames(tweens, 10, 0.25f);

    EXPECT_EQ(door.value, doorAtKill);
    EXPECT_EQ(doorLight.value, lightAtKill);
    EXPECT_EQ(door.completions, 0); // a kill is not a completion
    EXPECT_EQ(lamp.value, 1.0f);
    EXPECT_EQ(lamp.completions, 1);
}

TEST_F(TweensOfTwoTargets, CountFollowsKills) {
    EXPECT_EQ(tweens.count(), 3u);
    // The count drops from 3 to 1 at once, without an update in between. Killing a target that has
    // no tweens left, or null, changes nothing.
    tweens.Kill(&door);
    EXPECT_EQ(tweens.count(), 1u);
    tweens.Kill(&door);
    tweens.Kill(nullptr);
    EXPECT_EQ(tweens.count(), 1u);
}

TEST_F(TweensOfTwoTargets, KillAllStopsEverythingIncludingTweensNotStartedYet) {
    AnimatedValue fresh;
    // With zero duration this one would write on its very next update, so zero writes shows that
    // tweens still waiting to start are killed too.
    TweenValue(tweens, fresh, 1.0f, 0.0f);

    tweens.KillAll();
    RunFrames(tweens, 10, 0.25f);

    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_EQ(fresh.writes, 0);
    EXPECT_EQ(door.value, 0.25f);
    EXPECT_EQ(lamp.value, 0.25f);
}

TEST(Tweens, KillWithANullTargetSparesTweensWithoutTarget) {
    Tweens tweens;
    float value = 0.0f;
    tweens.To(nullptr, {}, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);

    // Null means no target, not a key that all targetless tweens share; otherwise one stray null
    // would stop unrelated tweens.
    tweens.Kill(nullptr);
    RunFrames(tweens, 4, 0.25f);

    EXPECT_EQ(value, 1.0f);
}

TEST(Tweens, ATweenKilledFromACompletionInTheSameFrameNeverRunsAgain) {
    // Whether the victim was updated before or after the killer in that frame must not matter.
    for (bool victimFirst : {true, false}) {
        SCOPED_TRACE(victimFirst ? "victim updated first" : "victim updated second");
        Tweens tweens;
        AnimatedValue killer, victim;
        auto makeVictim = [&] { TweenValue(tweens, victim, 1.0f, 2.0f); };
        if (victimFirst) makeVictim();
        TweenValue(tweens, killer, 1.0f, 0.5f).OnComplete([&] { tweens.Kill(&victim); });
        if (!victimFirst) makeVictim();

        RunFrames(tweens, 1, 0.25f);
        RunFrames(tweens, 1, 0.25f); // the killer completes here
        const int writes = victim.writes;
        // The killer ends on the second frame. A victim updated before it has already had its
        // second write, while one updated after it must be skipped in that same frame and stays at
        // one.
        EXPECT_EQ(writes, victimFirst ? 2 : 1);
        RunFrames(tweens, 10, 0.25f);

        EXPECT_EQ(victim.writes, writes);
        EXPECT_EQ(victim.completions, 0);
        EXPECT_EQ(tweens.count(), 0u);
    }
}

TEST(Tweens, KillAllFromACompletionStopsTheRestOfThatFrame) {
    Tweens tweens;
    AnimatedValue first, second;
    // This OnComplete takes the place of the one TweenValue set, so the callback counts the
    // completion itself; if both ran, the count would be 2.
    TweenValue(tweens, first, 1.0f, 0.25f).OnComplete([&] {
        ++first.completions;
        tweens.KillAll();
    });
    TweenValue(tweens, second, 1.0f, 1.0f);

    RunFrames(tweens, 3, 0.25f);

    EXPECT_EQ(first.completions, 1);
    // The second tween was due later in the same frame, so the kill has to reach tweens the
    // running update has not come to yet.
    EXPECT_EQ(second.writes, 0);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tweens, KillingItsOwnTargetFromItsCompletionIsHarmless) {
    Tweens tweens;
    AnimatedValue a;
    TweenValue(tweens, a, 1.0f, 0.25f).OnComplete([&] {
        ++a.completions;
        // The tween is killed while its own callback is still running, so its entry has to outlast
        // the call.
        tweens.Kill(&a);
    });

    RunFrames(tweens, 3, 0.25f);

    EXPECT_EQ(a.completions, 1);
    EXPECT_EQ(a.value, 1.0f);
}

TEST(Tweens, ATweenCreatedDuringUpdateStartsOnTheNextFrame) {
    Tweens tweens;
    AnimatedValue first, next;
    TweenValue(tweens, first, 1.0f, 0.25f).OnComplete([&] {
        TweenValue(tweens, next, 1.0f, 0.5f).SetEase(Ease::Linear);
    });

    RunFrames(tweens, 1, 0.25f);
    EXPECT_EQ(next.writes, 0);
    // The finished tween is gone and the new one is already counted, though it has not been
    // updated.
    EXPECT_EQ(tweens.count(), 1u);

    RunFrames(tweens, 1, 0.25f); // gets the whole of this frame, not the rest of the one it was made in
    // One whole 0.25 s frame out of 0.5 s gives one half.
    EXPECT_FLOAT_EQ(next.value, 0.5f);
    RunFrames(tweens, 1, 0.25f);
    EXPECT_EQ(next.completions, 1);
}

TEST(Tweens, ATweenDiesSilentlyWhenItsGuardExpires) {
    struct GuardCase {
        const char* name;
        float delay;
        int framesBeforeExpiry;
    };
    // Two frames are 0.5 s, which is inside the 1 s delay in the second case and half way through
    // the run in the third.
    const GuardCase cases[] = {
        {"before it starts", 0.0f, 0},
        {"during its delay", 1.0f, 2},
        {"while it runs", 0.0f, 2},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens tweens;
        AnimatedValue a;
        auto owner = std::make_shared<int>(0);
        TweenValue(tweens, a, 1.0f, 1.0f, owner).SetDelay(c.delay);
        RunFrames(tweens, c.framesBeforeExpiry, 0.25f);
        const int writes = a.writes;

        // Drops the only owner, so the guard expires between two frames. The 5 s that follow would
        // cover the longest case, a 1 s delay and a 1 s run.
        owner.reset();
        RunFrames(tweens, 20, 0.25f);

        EXPECT_EQ(a.writes, writes);
        EXPECT_EQ(a.completions, 0);
        EXPECT_EQ(tweens.count(), 0u);
    }
}

TEST(Tweens, AGuardThatIsAlreadyGoneIsNotMistakenForNoGuard) {
    Tweens tweens;
    AnimatedValue guarded, unguarded;
    // The shared_ptr is a temporary and dies at the end of this statement. The weak_ptr left
    // behind reports expired() just as an empty one does, so expired() alone cannot tell a lost
    // owner from no guard.
    std::weak_ptr<const void> gone = std::make_shared<int>(0);
    TweenValue(tweens, guarded, 1.0f, 0.5f, gone);
    TweenValue(tweens, unguarded, 1.0f, 0.5f, std::weak_ptr<const void>());

    RunFrames(tweens, 4, 0.25f);

    EXPECT_EQ(guarded.writes, 0);
    EXPECT_EQ(unguarded.completions, 1);
}

TEST(Tweens, AThrowingCallbackIsReportedAndKillsOnlyItsOwnTween) {
    LogCapture log;
    Tweens tweens;
    AnimatedValue other;
    tweens.To(nullptr, {}, [] { return 0.0f; }, [](float) { throw std::runtime_error("sign missing"); }, 1.0f,
              1.0f);
    TweenValue(tweens, other, 1.0f, 1.0f);

    RunFrames(tweens, 4, 0.25f);

    EXPECT_TRUE(log.contains(LogLevel::error, "sign missing"));
    EXPECT_EQ(other.completions, 1);
    // The thrower was dropped by the error and the other by completing, so the exception neither
    // left Update nor cut the frame short for the rest.
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tweens, UpdateCalledFromACallbackIsReportedAndIgnored) {
    LogCapture log;
    Tweens tweens;
    AnimatedValue slow, quick;
    TweenValue(tweens, slow, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Were the nested call obeyed, slow would gain another 0.5 s and stand at 0.75 instead of
    // 0.25.
    TweenValue(tweens, quick, 1.0f, 0.25f).OnComplete([&] { tweens.Update(0.5f, 0.5f); });

    RunFrames(tweens, 1, 0.25f);

    EXPECT_TRUE(log.contains(LogLevel::error, "Update called from inside"));
    EXPECT_FLOAT_EQ(slow.value, 0.25f); // moved once, not a second time from inside
}

} // namespace
} // namespace engine
