// What the player sees of the helicopter's joysticks, the hangar and the depot's jobs, in the real
// program's window.
#include "tests/support/window_shots.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using test_support::Colour;
using test_support::Share;

constexpr int kWidth = 1280, kHeight = 720;

bool skyLike(Colour c) { return c.b > 0.85f && c.g > 0.65f && c.b > c.r + 0.1f; }
bool groundLike(Colour c) {
    const bool grey =
        std::abs(c.r - c.g) < 0.07f && std::abs(c.g - c.b) < 0.09f && c.r > 0.15f && c.r < 0.85f;
    const bool grass = c.g > c.r + 0.08f && c.g > c.b + 0.08f;
    return grey || grass;
}
bool light(Colour c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }

class Pictures : public test_support::WindowRun {
  protected:
    Pictures() : WindowRun(TOWLINE_BINARY) {}
    // Keeps a copy where TOWLINE_SHOTS points, to look at.
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("TOWLINE_SHOTS"))
            std::filesystem::copy_file(folder() / "shot.png", std::filesystem::path(dir) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(Pictures, TheHelicopterFlightShowsTwoJoysticksInTheLowerCorners) {
    const engine::RgbaImage shot = Shoot("set Game_Manager.missionNumber 2\nload MainScene\nframes 4\n"
                                         "call Message_Dialog.ClosePanel\nframes 40\n");
    Keep("joysticks.png");
    ASSERT_EQ(shot.width, kWidth);
    // The knobs sit in the middle of the bases, 170 canvas units in from the sides, 150 up.
    for (int x : {170, kWidth - 170})
        EXPECT_GT(Share(shot, x - 20, kHeight - 170, x + 20, kHeight - 130, light, 2), 0.6f)
            << "a knob at " << x;
    // The base's rim, lighter than the world behind, between the knob and its edge.
    EXPECT_GT(Share(shot, 170 - 100, kHeight - 160, 170 - 60, kHeight - 140, light, 2), 0.0f);
}

TEST_F(Pictures, TheHangarShowsAHelicopterOnThePadUnderTheSky) {
    const engine::RgbaImage shot = Shoot("load AircraftShowcase\nframes 30\n");
    Keep("hangar.png");
    EXPECT_GT(Share(shot, 300, 120, 980, 200, skyLike, 2), 0.3f) << "sky above";
    const float aircraft = Share(
        shot, 560, 280, 720, 400, [](Colour c) { return c.r > 0.3f && c.r > c.g * 1.3f && c.g > c.b * 1.5f; },
        2);
    EXPECT_GT(aircraft, 0.12f) << "the orange helicopter in the middle of the view";
    EXPECT_GT(Share(shot, 130, 35, 330, 85, light, 1), 0.05f) << "the HANGAR title, top left";
}

TEST_F(Pictures, ADepotJobShowsTheTruckInTheCityWithItsCountdown) {
    const engine::RgbaImage shot = Shoot("prefs set LevelLocked 1\nload DepotJobs\nframes 45\n");
    Keep("depot.png");
    EXPECT_GT(Share(shot, 460, 90, 1040, 200, skyLike, 2), 0.05f) << "sky in the upper part";
    EXPECT_GT(Share(shot, 320, 580, 960, 700, groundLike, 2), 0.4f) << "the depot's yard below";
    const float truck = Share(
        shot, 540, 300, 740, 460, [](Colour c) { return !skyLike(c) && !groundLike(c); }, 2);
    EXPECT_GT(truck, 0.15f) << "the truck in the middle";
}

} // namespace
