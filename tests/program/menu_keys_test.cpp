// The menus played with the keyboard alone in the real window program: xdotool types, the screenshots
// show where the focus ring is.
#include "tests/program/program_run.h"

#include <gtest/gtest.h>

namespace {

using test_support::Colour;
using test_support::Share;

struct MenuKeys : program_test::ProgramRun {
    // Whether the white focus ring runs along the left edge of the button whose left edge is `left`
    // and whose middle row is `middle` (window pixels, 1280 x 720).
    static bool RingAt(const engine::RgbaImage& shot, int left, int middle) {
        const auto white = [](Colour c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
        return Share(shot, left - 7, middle - 20, left - 2, middle + 20, white) > 0.15f;
    }
};

constexpr int kMenuLeft = 80; // PLAY, PARKING and HANGAR share their left edge
constexpr int kPlayMiddle = 320, kParkingMiddle = 450;

// The first run's card: Tab shows the focus on it, SKIP closes it and the focus is on PLAY at once;
// Tab goes on to PARKING and Shift+Tab back to PLAY.
TEST_F(MenuKeys, SkippingTheFirstRunCardLeavesTheFocusOnPlayAndShiftTabGoesBack) {
    const auto ready = folder() / "ready.png", skipped = folder() / "skipped.png";
    const std::string script = "load garage_scene\nads fill primary off\nads fill video off\nseconds 5\n"
                               "expect active LoadingOverlay == false\n"
                               "expect active HowToPlayOfferCard == true\nscreenshot " +
                               ready.string() + "\nframes 1\nseconds 4\nscreenshot " + skipped.string() +
                               "\nframes 1\nseconds 3\nscreenshot " + (folder() / "back.png").string() +
                               "\nframes 1\nexpect active HowToPlayOfferCard == false\n"
                               "expect active MenuButtons == true\n";
    const program_test::Output run = RunProgram(
        script, "", "",
        std::string(program_test::kFindWindow) + program_test::kFocusGame + program_test::Once(ready) +
            "for k in Tab Tab Return; do xdotool key $k; sleep 0.4; done; " + program_test::Once(skipped) +
            "xdotool key Tab; sleep 0.4; xdotool key shift+Tab; ");
    ASSERT_EQ(run.status, 0) << run.text;
    const engine::RgbaImage atSkip = Shot("skipped.png");
    EXPECT_TRUE(RingAt(atSkip, kMenuLeft, kPlayMiddle)) << "the card went: the focus is on PLAY";
    EXPECT_FALSE(RingAt(atSkip, kMenuLeft, kParkingMiddle));
    const engine::RgbaImage back = Shot("back.png");
    EXPECT_TRUE(RingAt(back, kMenuLeft, kPlayMiddle)) << "Tab, then Shift+Tab: back on PLAY";
    EXPECT_FALSE(RingAt(back, kMenuLeft, kParkingMiddle));
}

} // namespace
