// "ParkingScene" drawn by the real program in a window (Xvfb, Mesa's software GL): a classic course,
// a city level and the in-level garage, checked where the scene and its HUD put things on a
// 1280 x 720 screen.
#include "tests/support/window_shots.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using test_support::Colour;
using test_support::Share;

Colour colourAt(const engine::RgbaImage& image, int x, int y) { return test_support::ColourAt(image, x, y); }

// These tests compare channels with each other as well as with fixed limits, so shading moves a
// pixel less easily out of its class. The classes overlap: (0.9, 0.6, 0.2) is both orange and
// amber, and (0.6, 0.2, 0.8) is both purple and blue. A match therefore means something only
// within the rectangle a check looks at.
bool green(Colour c) { return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.1f; }
bool red(Colour c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }
bool orange(Colour c) { return c.r > 0.7f && c.g > 0.3f && c.g < 0.7f && c.b < 0.3f; }
bool yellow(Colour c) { return c.r > 0.7f && c.g > 0.65f && c.b < 0.45f; }
bool purple(Colour c) { return c.b > 0.5f && c.r > 0.35f && c.g < c.r - 0.1f && c.g < c.b - 0.15f; }
bool blue(Colour c) { return c.b > c.r + 0.15f && c.b > 0.5f; }
bool dark(Colour c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f; }
bool amber(Colour c) { return c.r > 0.85f && c.g > 0.55f && c.g < 0.85f && c.b < 0.35f; }

class ParkingScreenshot : public test_support::WindowRun {
  protected:
    ParkingScreenshot() : WindowRun(TOWLINE_BINARY) {}

    // Builds the script the program runs. Mode, level and car are set before the load, so that the
    // scene starts with them, and 30 frames pass before a picture is taken. The text ends in a
    // newline, which lets a test append further commands.
    static std::string level(const char* set, int index, int car) {
        return std::string("set NMain_Menu.MyParkingMode ") + set + "\nset Game_Manager.missionNumber " +
               std::to_string(index) + "\nset Game_Manager.vehicle_number " + std::to_string(car) +
               "\nload ParkingScene\nframes 30\n";
    }
};

TEST_F(ParkingScreenshot, AClassicCourseShowsTheCarAmongTheConesUnderTheHud) {
    const engine::RgbaImage shot = Shoot(level("classic", 0, 0), "classic.png");
    // The size is asserted first because every later check uses absolute pixel positions.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_GT(Share(shot, 130, 37, 330, 51, green), 0.8f) << "the full health bar";
    EXPECT_GT(Share(shot, 380, 22, 900, 58, dark), 0.5f) << "the caption's panel";
    EXPECT_GT(Share(shot, 540, 25, 700, 52, red), 0.02f) << "the red set name in the caption";
    EXPECT_TRUE(blue(colourAt(shot, 640, 110))) << "the sky";
    EXPECT_GT(Share(shot, 520, 300, 760, 540, yellow), 0.15f) << "the yellow hatchback from behind";
    // The limit is low because the area is large: 1280 x 460 is 588,800 pixels, so about 1,770
    // orange ones are enough.
    EXPECT_GT(Share(shot, 0, 260, 1280, 720, orange), 0.003f) << "the cones of the lane";
    EXPECT_TRUE(blue(colourAt(shot, 1150, 130))) << "no mini-map in the classic set";
}

TEST_F(ParkingScreenshot, ACityLevelShowsTheTownAndTheMiniMap) {
    const engine::RgbaImage shot = Shoot(level("city", 4, 6), "city.png");
    EXPECT_GT(Share(shot, 560, 25, 680, 52, red), 0.02f) << "the red set name in the caption";
    // The same pixel must be blue in the classic course, so the pair of checks tells a present map
    // from an absent one.
    EXPECT_FALSE(blue(colourAt(shot, 1150, 130))) << "the mini-map covers the sky in the corner";
    EXPECT_GT(Share(shot, 1100, 80, 1200, 180, [](Colour c) { return !blue(c); }), 0.9f) << "a map, not sky";
    EXPECT_GT(Share(shot, 1045, 248, 1255, 272, dark), 0.4f) << "the hint under the map";
    // The ceiling on blue keeps bright sky out of the count; navy such as (0.1, 0.15, 0.3) passes
    // here but fails blue().
    EXPECT_GT(Share(shot, 540, 300, 760, 540, [](Colour c) { return c.b > c.r + 0.1f && c.b < 0.6f; }), 0.15f)
        << "the navy grand tourer";
}

TEST_F(ParkingScreenshot, TheGarageShowsTheCarItsStatisticsAndHowToGetIt) {
    // The garage is opened from a running level, so the HUD was up beforehand. The ten extra
    // frames come after the car change, and the picture shows the newly chosen car.
    const std::string open =
        level("classic", 0, 0) + "press GarageButton\ncall VehicleSelectionGp.PreviousCar\nframes 10\n";
    const engine::RgbaImage shot = Shoot(open, "garage.png");
    EXPECT_GT(Share(shot, 560, 130, 720, 170, [](Colour c) { return c.b > c.r + 0.1f && c.r < 0.3f; }), 0.9f)
        << "the showroom's navy wall";
    EXPECT_GT(Share(shot, 45, 190, 370, 250, dark), 0.5f) << "the statistics panel";
    EXPECT_GT(Share(shot, 420, 230, 1120, 460, purple), 0.05f) << "the purple supercar on the turntable";
    EXPECT_GT(Share(shot, 390, 615, 610, 660, amber), 0.6f) << "the Buy button";
    EXPECT_GT(Share(shot, 670, 615, 890, 660, blue), 0.6f) << "the Watch Ad button";
    EXPECT_GT(Share(shot, 560, 520, 720, 560, yellow), 0.05f) << "the price in gold";
    // The rectangle of the health bar in the classic test, now required to be mostly free of
    // green.
    EXPECT_LT(Share(shot, 130, 37, 330, 51, green), 0.2f) << "the HUD steps aside";
}

} // namespace
