/*
 * Checks the fading, sliding and timed showing of a panel by stepping frames of 1/30 s and reading
 * the alpha, position or active flag after them. A call only starts the work; the change happens
 * during the frames that follow. Panel supplies a world with one object that carries both the
 * CanvasGroup and the fader. The expected frame counts follow from the step formula, so they hold
 * only for this frame length.
 */
#include "engine/core/world.h"
#include "game/state/FadeCanvas_Group.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

struct Panel {
    engine::World world;
    engine::SceneObject* object = world.CreateObject("LevelPanel");
    engine::CanvasGroup* group = object->AddComponent<engine::CanvasGroup>();
    FadeCanvas_Group* fade = object->AddComponent<FadeCanvas_Group>();

    // The fader works on the group it is given here and not on one it looks up, so this must be
    // set before a fade starts.
    Panel() { fade->cg = group; }
    void Frame() { world.Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
};

TEST(FadeCanvas_Group, SetVisibilityEasesInAndEndsExactlyOnTheTarget) {
    Panel p;
    p.fade->setVisibility(0.0f);
    std::vector<float> alphas;
    // The limit of 100 frames keeps a fade that misses its target from looping forever; the
    // assertion after the loop then reports it.
    for (int i = 0; i < 100 && p.group->alpha != 0.0f; ++i) {
        p.Frame();
        alphas.push_back(p.group->alpha);
    }
    ASSERT_EQ(p.group->alpha, 0.0f) << "reaches the target exactly";
    // The step is (elapsed / 0.1) * (1/30): it reaches 1 after 3 seconds of 30 frames a second.
    EXPECT_EQ(alphas.size(), 90u);
    // The first step is 1/90, which leaves the alpha near 0.989.
    EXPECT_GT(alphas[0], 0.98f) << "the first frame barely moves";
    for (std::size_t i = 1; i < alphas.size(); ++i)
        EXPECT_LT(alphas[i], alphas[i - 1]) << "frame " << i;
    // The frame after arriving sees the alpha on target and waits one more frame before ending.
    p.Frame();
    EXPECT_TRUE(p.fade->isRoutineRunning("fade"));
    p.Frame();
    EXPECT_FALSE(p.fade->isRoutineRunning("fade"));
}

TEST(FadeCanvas_Group, ASecondSetVisibilityReplacesTheRunningFade) {
    Panel p;
    p.fade->setVisibility(0.0f);
    // This is 45 of the 90 frames a full fade takes, so the first routine is still at work when
    // the second call comes.
    p.Frames(45); // half-way out
    const float midway = p.group->alpha;
    ASSERT_LT(midway, 1.0f);
    ASSERT_GT(midway, 0.0f);

    p.fade->setVisibility(1.0f);
    float previous = midway;
    // If both routines ran, the old one would pull the alpha down in some frame. Comparing with
    // the frame before catches that, where a look at the end value alone might not.
    for (int i = 0; i < 100 && p.group->alpha != 1.0f; ++i) {
        p.Frame();
        ASSERT_GE(p.group->alpha, previous) << "the old fade towards 0 no longer pulls at frame " << i;
        previous = p.group->alpha;
    }
    EXPECT_EQ(p.group->alpha, 1.0f);
    // Arriving does not end the routine at once; it needs two more frames, and five leave room for
    // them.
    p.Frames(5);
    EXPECT_EQ(p.group->alpha, 1.0f);
    EXPECT_FALSE(p.fade->isRoutineRunning("fade"));
}

TEST(FadeCanvas_Group, AFasterTimeConstantAndATimeScaleOfZero) {
    Panel p;
    // With 0.01 in place of 0.1 the step after n frames is n/9, so it reaches 1 at frame 9.
    p.fade->SetAlphaSpeed(0.01f); // ten times faster: about 0.3 s
    p.fade->setVisibility(0.5f);
    p.Frames(9);
    EXPECT_EQ(p.group->alpha, 0.5f);

    p.world.time().timeScale = 0; // scaled time stands still, and so does the fade
    // The elapsed time stays 0, so the step stays 0 however many frames pass.
    p.fade->setVisibility(1.0f);
    p.Frames(30);
    EXPECT_EQ(p.group->alpha, 0.5f);
}

TEST(FadeCanvas_Group, FadeCanvasHandsOverToTheSubLevelPanelAfterADelay) {
    Panel p;
    auto* subLevels = p.world.CreateObject("SubLevels")->AddComponent<engine::CanvasGroup>();
    subLevels->alpha = 0;
    p.fade->subLevelCanvas = subLevels;

    p.fade->FadeCanvas();
    p.Frames(30);
    EXPECT_EQ(p.group->alpha, 0.0f) << "out in one second";
    EXPECT_EQ(subLevels->alpha, 0.0f) << "the second panel waits 1.1 s";
    // The delay of 1.1 s is 33 frames, so frame 34 is the first that is surely past it.
    p.Frames(4); // 1.13 s
    EXPECT_GT(subLevels->alpha, 0.0f);
    p.Frames(30);
    EXPECT_EQ(subLevels->alpha, 1.0f);

    // SetVis is told which group to fade, whereas setVisibility works on cg.
    p.fade->SetVis(subLevels, 0.25f);
    p.Frames(31);
    EXPECT_EQ(subLevels->alpha, 0.25f);
}

TEST(FadeCanvas_Group, SlidesAndShowsAndHidesOnSchedule) {
    Panel p;
    p.fade->SetLeftMovingSpeed(0.2f);
    p.fade->MoveLeft(-800);
    // The slide takes 0.2 s, or six frames: after three it is still on its way, after six it is
    // exactly there.
    p.Frames(3);
    EXPECT_GT(p.object->transform().localPosition().x, -800.0f);
    p.Frames(3);
    EXPECT_EQ(p.object->transform().localPosition().x, -800.0f);

    p.fade->DisableAfterTime(0.5f);
    // Half a second is 15 frames. Looking at frames 14 and 16 leaves one frame of rounding on
    // either side.
    p.Frames(14);
    EXPECT_TRUE(p.object->activeSelf());
    p.Frames(2);
    EXPECT_FALSE(p.object->activeSelf());

    p.fade->EnableAfterTime(0.2f); // scheduled calls still run while the panel is hidden
    p.Frames(7);
    EXPECT_TRUE(p.object->activeSelf());
}

} // namespace
