/*
 * Plays small hand-built animation clips through an Animator and reads the result from the scene
 * objects: scale, rotation and the active flag. Each test builds a controller of parameters,
 * states and transitions, sets a parameter, runs world frames and then checks both the current
 * state and the pose. The parameters act when a frame runs, so frames must pass between setting
 * one and checking its effect. Thirty frames are one second here, and the clip lengths and frame
 * counts are chosen to fit that.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Mode = AnimatorCondition::Mode;

// A message panel: hidden (scale 0) until "Open" grows it over 0.5 s, "Close" shrinks it.
AnimatorControllerPtr panelController() {
    auto grow = std::make_shared<AnimationClip>();
    // Each key is a time in seconds and a value.
    grow->Scale("", {{0, glm::vec3(0)}, {0.5f, glm::vec3(1)}});
    auto shrink = std::make_shared<AnimationClip>();
    shrink->Scale("", {{0, glm::vec3(1)}, {0.25f, glm::vec3(0)}});
    // A single key is enough for a fixed pose. It holds the panel at scale 0 before it is first
    // opened.
    auto hidden = std::make_shared<AnimationClip>();
    hidden->Scale("", {{0, glm::vec3(0)}});
    auto c = std::make_shared<AnimatorController>("test_panel");
    // Hidden is added first, and the panel is in it before a trigger has been set.
    c->AddTrigger("Open")
        .AddTrigger("Close")
        .AddState("Hidden", hidden)
        .AddState("Opened", grow)
        .AddState("Closed", shrink)
        .AddTransition("", "Opened", {{"Open", Mode::Trigger}})
        .AddTransition("", "Closed", {{"Close", Mode::Trigger}});
    return c;
}

// A world with one animated object. The members initialise in declaration order, so the world
// exists before the object and the object before its Animator; keep that order.
struct Panel {
    World world;
    SceneObject* object = world.CreateObject("MessagePanel");
    Animator* animator = object->AddComponent<Animator>();
    Panel() { animator->SetController(panelController()); }
    void Seconds(float s) {
        for (int i = 0; i < FramesIn(s); ++i)
            world.Frame(kFrame);
    }
    // The clips scale all three axes alike, so x stands for the whole.
    float scale() const { return object->transform().localScale().x; }
};

TEST(Animator, TriggersOpenAndCloseAPanelAndAreConsumed) {
    Panel p;
    p.Seconds(0.1f);
    EXPECT_EQ(p.animator->currentState(), "Hidden");
    EXPECT_EQ(p.scale(), 0.0f);

    p.animator->SetTrigger("Open");
    // Half of the 0.5 s clip, so the scale should be near 0.5. The wide band below leaves room for
    // rounding to whole frames.
    p.Seconds(0.25f);
    EXPECT_EQ(p.animator->currentState(), "Opened");
    EXPECT_FALSE(p.animator->GetBool("Open")) << "taking the transition used up the trigger";
    EXPECT_GT(p.scale(), 0.3f);
    EXPECT_LT(p.scale(), 0.7f);
    // 0.75 s in total, past the clip's end: a clip that looped would not stand at exactly 1.
    p.Seconds(0.5f);
    EXPECT_EQ(p.scale(), 1.0f) << "holds the clip's last pose";

    p.animator->SetTrigger("Close");
    p.Seconds(0.5f);
    EXPECT_EQ(p.animator->currentState(), "Closed");
    EXPECT_EQ(p.scale(), 0.0f);
}

TEST(Animator, UnscaledPanelsAnimateWhileTheGameIsPaused) {
    Panel p;
    p.world.time().timeScale = 0;
    p.animator->SetTrigger("Open");
    p.Seconds(1.0f);
    EXPECT_EQ(p.scale(), 0.0f) << "in scaled time nothing moves at time scale 0";

    // Only the clock changes; the trigger set during the pause is not set again, and the panel
    // still opens.
    p.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    p.Seconds(1.0f);
    EXPECT_EQ(p.scale(), 1.0f);
}

TEST(Animator, BoolsDriveTransitionsBothWaysAndFloatsCanScrubAPose) {
    World world;
    SceneObject* barrier = world.CreateObject("Barrier");
    SceneObject* arm = world.CreateObject("Arm", barrier);
    auto up = std::make_shared<AnimationClip>();
    // The track names the child Arm, while the Animator sits on its parent.
    up->Rotate("Arm", {{0, glm::vec3(0)}, {0.5f, glm::vec3(0, 0, 80)}});
    auto down = std::make_shared<AnimationClip>();
    down->Rotate("Arm", {{0, glm::vec3(0, 0, 80)}, {0.5f, glm::vec3(0)}});
    auto lean = std::make_shared<AnimationClip>();
    lean->Rotate("Arm", {{0, glm::vec3(0, 0, -30)}, {1, glm::vec3(0, 0, 30)}});
    auto c = std::make_shared<AnimatorController>("test_barrier");
    c->AddBool("open").AddFloat("right").AddState("Down", down).AddState("Up", up);
    // Filled in by hand because this state needs more than a name and a clip. The parameter picks
    // the time in the clip: counted from -1, a value of 1 lands on the last key (30 degrees) and 0
    // on the middle (-30 + 60 * 0.5 = 0).
    AnimatorState leaning;
    leaning.name = "Lean";
    leaning.clip = lean;
    leaning.timeParameter = "right";
    leaning.timeFrom = -1;
    c->AddState(leaning)
        .AddTransition("Down", "Up", {{"open", Mode::If}})
        .AddTransition("Up", "Down", {{"open", Mode::IfNot}})
        .AddTransition("Down", "Lean", {{"right", Mode::Greater, 0.5f}});
    auto* animator = barrier->AddComponent<Animator>();
    animator->SetController(c);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    };
    auto angle = [&] { return arm->transform().localEulerAngles().z; };

    animator->SetBool("open", true);
    // One second for a clip of half a second, so the arm has come to rest at its last key.
    frames(30);
    EXPECT_EQ(animator->currentState(), "Up");
    EXPECT_NEAR(angle(), 80, 1e-3);
    animator->SetBool("open", false);
    frames(30);
    EXPECT_EQ(animator->currentState(), "Down");
    EXPECT_NEAR(angle(), 0, 1e-3);

    animator->SetFloat("right", 1.0f);
    // A single frame must both take the transition and apply the pose for the new state.
    frames(1);
    EXPECT_EQ(animator->currentState(), "Lean");
    EXPECT_NEAR(angle(), 30, 1e-3);
    // 0 is below the 0.5 that led here, but no transition leaves Lean, so the state stays and only
    // the pose moves.
    animator->SetFloat("right", 0.0f);
    frames(1);
    EXPECT_NEAR(angle(), 0, 1e-3) << "the pose follows the parameter, not the clock";
}

TEST(Animator, ShowAndHideTracksStepAndAnUndeclaredParameterIsReported) {
    World world;
    SceneObject* heli = world.CreateObject("Heli");
    SceneObject* gear = world.CreateObject("Gear", heli);
    // The gear starts switched off, so the track has to find and switch on an inactive child.
    gear->SetActive(false);
    auto lower = std::make_shared<AnimationClip>();
    // Visibility has no in-between values: it stays off from 0 s and flips at 0.4 s, which is
    // frame 12. The checks come after 6 and 15 frames, clear of the flip on both sides.
    lower->Show("Gear", 0.0f, false).Show("Gear", 0.4f, true);
    auto c = std::make_shared<AnimatorController>("test_gear");
    c->AddBool("Landing Gear").AddState("Flying", nullptr).AddState("Landing", lower);
    c->AddTransition("Flying", "Landing", {{"Landing Gear", Mode::If}});
    auto* animator = heli->AddComponent<Animator>();
    animator->SetController(c);
    LogCapture log;

    animator->SetBool("Landing Gear", true);
    for (int i = 0; i < 6; ++i)
        world.Frame(kFrame);
    EXPECT_FALSE(gear->activeSelf()) << "0.2 s in: still up";
    for (int i = 0; i < 9; ++i)
        world.Frame(kFrame);
    EXPECT_TRUE(gear->activeSelf());

    // Differs from the declared name only in the small g, so names are matched with case.
    animator->SetBool("Landing gear", true);
    EXPECT_TRUE(log.contains(LogLevel::warning, "has no parameter 'Landing gear'"));
    EXPECT_TRUE(animator->GetBool("Landing gear")) << "kept, so it still reads back";
}

} // namespace
} // namespace engine
