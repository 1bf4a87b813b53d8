// The transport completion dialog drawn by the real program in a window (Xvfb, Mesa's software GL),
// checked at the places its layout puts things on a 1280 x 720 screen.
#include "tests/support/window_shots.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using test_support::Colour;

Colour colourAt(const engine::RgbaImage& image, int x, int y) { return test_support::ColourAt(image, x, y); }
float shareNear(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Colour colour,
                float tolerance = 0.12f) {
    return test_support::ShareNear(image, x0, y0, x1, y1, colour, tolerance);
}

class ResultDialogScreenshot : public test_support::WindowRun {
  protected:
    ResultDialogScreenshot() : WindowRun(TOWLINE_DIALOGS_TESTBED) {}
};

TEST_F(ResultDialogScreenshot, ShowsTheTitleTheRewardAndTheButtonsOverTheDimmedGame) {
    // A screenshot is of the next frame drawn, so each is followed by one. Window frames follow the
    // real clock, so the fade-in is waited out in seconds.
    const std::string script =
        "load DialogsTransportTest\nframes 2\nscreenshot " + (folder() / "before.png").string() +
        "\nframes 1\nset CloudInitialize.CompleteScreen 1\nset Game_Manager.mission_reward 500\n"
        "activate MissionCompleteDialog\nseconds 0.6\nscreenshot " +
        (folder() / "after.png").string() + "\nframes 1\n";
    ASSERT_EQ(Run(script), 0) << std::ifstream(folder() / "out").rdbuf();
    const engine::RgbaImage before = Shot("before.png"), after = Shot("after.png");
    ASSERT_EQ(after.width, 1280);
    ASSERT_EQ(after.height, 720);

    const Colour go{0.24f, 0.74f, 0.42f}, money{1.0f, 0.84f, 0.25f}, amber{1.0f, 0.72f, 0.16f};
    EXPECT_GT(shareNear(after, 240, 86, 1040, 162, go), 0.6f) << "the green title strip";
    EXPECT_GT(shareNear(after, 380, 110, 900, 140, {0.11f, 0.13f, 0.17f}, 0.15f), 0.05f) << "its dark title";
    EXPECT_GT(shareNear(after, 300, 328, 620, 392, money), 0.04f) << "the reward in gold";
    EXPECT_GT(shareNear(after, 600, 195, 680, 260, money), 0.25f) << "the middle star";
    EXPECT_GT(shareNear(after, 790, 525, 1000, 595, go), 0.5f) << "the Next button";
    EXPECT_GT(shareNear(after, 530, 525, 750, 595, amber), 0.5f) << "the Double Reward button";
    EXPECT_GT(shareNear(after, 1000, 600, 1040, 630, {0.13f, 0.17f, 0.24f}, 0.08f), 0.8f) << "the panel";

    const Colour open = colourAt(before, 100, 360), dimmed = colourAt(after, 100, 360);
    EXPECT_LT(dimmed.brightness(), 0.7f * open.brightness()) << "the game behind is dimmed";
}

} // namespace
