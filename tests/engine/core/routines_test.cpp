/*
 * Checks how a component's routines and delayed calls move with the world's frames. Waiter's
 * coroutines write down steps as they pass them, and Ping counts the calls made by name; a test
 * starts some of them, runs a number of frames and compares what was recorded. The world's time
 * holds the scale and the suspended flag that some tests change between frames. One frame is 1/30
 * s, as 60 of them add 2 s to the wall clock, and the frame counts in the tests rest on that.
 */
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

using engine::World;

namespace {

class Waiter : public engine::Component {
  public:
    std::vector<std::string> steps;
    int calls = 0;
    void Ping() { ++calls; }

    engine::Routine Scaled(double seconds) {
        steps.push_back("begin");
        co_await engine::WaitSeconds{seconds};
        steps.push_back("after scaled");
    }
    engine::Routine Real(double seconds) {
        co_await engine::WaitRealSeconds{seconds};
        steps.push_back("after real");
    }
    engine::Routine Zero() {
        co_await engine::WaitSeconds{0};
        steps.push_back("after zero");
    }
    // Two waits, so two frames pass between the begin and the end.
    engine::Routine Inner() {
        steps.push_back("inner begin");
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        steps.push_back("inner end");
    }
    engine::Routine Outer() {
        co_await Inner();
        steps.push_back("outer end");
    }
    // Takes a pointer so that the test can change the flag while the routine waits; the flag has
    // to outlive the routine.
    engine::Routine Until(const bool* flag) {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        steps.push_back("condition met");
    }
    engine::Routine CloseOwnObject() {
        // Stops the very routine that is running this line, so "kept going" must never be
        // recorded.
        sceneObject().SetActive(false);
        co_await engine::NextFrame{};
        steps.push_back("kept going");
    }
};

// Invoke is given only the text "Ping"; this entry is what ties the text to the method.
const auto registered = engine::Reflect<Waiter>("RoutineTestWaiter").Op("Ping", &Waiter::Ping);

void runFrames(World& w, int n) {
    for (int i = 0; i < n; ++i)
        w.Frame(kFrame);
}

struct Fixture : ::testing::Test {
    World w;
    // Initialised from w, so it has to stay declared after it.
    Waiter* waiter = w.CreateObject("waiter")->AddComponent<Waiter>();
};
} // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, StartingRunsUpToTheFirstWait) {
    waiter->StartRoutine("r", waiter->Scaled(1));
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(waiter->isRoutineRunning("r"));
}

TEST_F(RoutineTest, ScaledWaitsAndScheduledCallsStandStillAtTimeScaleZeroButRealWaitsDoNot) {
    w.time().timeScale = 0;
    waiter->StartRoutine("scaled", waiter->Scaled(0.5));
    waiter->StartRoutine("real", waiter->Real(0.5));
    waiter->Invoke("Ping", 0.5f);
    // Two seconds on the real clock, enough for the 0.5 s real wait, but none in scaled time.
    runFrames(w, 60);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin", "after real"}));
    EXPECT_EQ(waiter->calls, 0);
    w.time().timeScale = 1;
    // 14 frames make 0.467 s, just short of 0.5 s; the fifteenth completes it.
    runFrames(w, 14);
    EXPECT_EQ(waiter->calls, 0) << "0.5 s of scaled time have not passed yet";
    runFrames(w, 1);
    EXPECT_EQ(waiter->calls, 1);
    EXPECT_EQ(waiter->steps.back(), "after scaled");
}

TEST_F(RoutineTest, ZeroWaitResumesOnTheNextFrame) {
    waiter->StartRoutine("z", waiter->Zero());
    EXPECT_TRUE(waiter->steps.empty());
    runFrames(w, 1);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"after zero"}));
}

TEST_F(RoutineTest, ARoutineWaitsOnAnother) {
    waiter->StartRoutine("outer", waiter->Outer());
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"inner begin"}));
    runFrames(w, 1);
    EXPECT_EQ(waiter->steps.size(), 1u);
    runFrames(w, 1);
    // Outer goes on in the same frame in which Inner ends, with no extra frame for the hand-over.
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"inner begin", "inner end", "outer end"}));
    EXPECT_FALSE(waiter->isRoutineRunning("outer"));
}

TEST_F(RoutineTest, WaitUntilACondition) {
    bool flag = false;
    waiter->StartRoutine("u", waiter->Until(&flag));
    runFrames(w, 3);
    EXPECT_TRUE(waiter->steps.empty());
    flag = true;
    runFrames(w, 1);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"condition met"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButNotItsScheduledCalls) {
    waiter->StartRoutine("r", waiter->Scaled(0.1));
    waiter->Invoke("Ping", 0.1f);
    waiter->sceneObject().SetActive(false);
    EXPECT_FALSE(waiter->isRoutineRunning("r"));
    // A third of a second, well past the 0.1 s of both the stopped routine and the call.
    runFrames(w, 10);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(waiter->calls, 1);
}

TEST_F(RoutineTest, ARoutineThatClosesItsOwnObjectIsStoppedSafely) {
    waiter->StartRoutine("close", waiter->CloseOwnObject());
    runFrames(w, 3);
    EXPECT_TRUE(waiter->steps.empty());
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, StopByNameAndCancelByName) {
    waiter->StartRoutine("a", waiter->Scaled(0.1));
    waiter->StartRoutine("b", waiter->Real(0.1));
    waiter->StopRoutine("a");
    waiter->Invoke("Ping", 0.1f);
    waiter->Invoke("Ping", 0.2f);
    EXPECT_TRUE(waiter->IsInvoking("Ping"));
    // One cancel removes both pending calls of that name.
    waiter->CancelInvoke("Ping");
    EXPECT_FALSE(waiter->IsInvoking("Ping"));
    runFrames(w, 10);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin", "after real"}));
    EXPECT_EQ(waiter->calls, 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsEverything) {
    waiter->StartRoutine("r", waiter->Scaled(0.1));
    waiter->Invoke("Ping", 0.1f);
    // The waiter goes with its object and must not be used after this, so the test asks only the
    // scheduler.
    w.Destroy(&waiter->sceneObject());
    runFrames(w, 10); // would touch freed memory under the sanitizers if anything survived
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

// A suspended world (the game covered by a full-screen ad) runs nothing of the game: no waits end, no
// scheduled calls run, game clocks stand still; the wall clock goes on, and so does everything once
// the suspension ends, at whatever time scale was set meanwhile.
TEST_F(RoutineTest, ASuspendedWorldStandsStillAndGoesOnWhereItWas) {
    waiter->StartRoutine("scaled", waiter->Scaled(0.5));
    waiter->Invoke("Ping", 0.5f);
    runFrames(w, 3);
    w.time().suspended = true;
    w.time().timeScale = 2;
    // A copy, since the world's own time goes on changing.
    const engine::Time before = w.time();
    runFrames(w, 60);
    EXPECT_EQ(w.time().time, before.time);
    EXPECT_EQ(w.time().unscaledTime, before.unscaledTime);
    EXPECT_EQ(w.time().frameCount, before.frameCount);
    EXPECT_NEAR(w.time().realtimeSinceStartup, before.realtimeSinceStartup + 2.0, 1e-4);
    EXPECT_EQ(waiter->calls, 0);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin"}));
    w.time().suspended = false;
    runFrames(w, 5); // at twice the speed: 0.33 s of the 0.4 s that were left
    EXPECT_EQ(waiter->calls, 0);
    // The sixth frame reaches 0.4 s only to within rounding, so the test looks after the seventh,
    // at 0.467 s.
    runFrames(w, 2);
    EXPECT_EQ(waiter->calls, 1);
    EXPECT_EQ(waiter->steps.back(), "after scaled");
}
