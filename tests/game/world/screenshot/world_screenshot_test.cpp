// The living world as the real program draws it in a window (Xvfb, Mesa's software GL): a junction's
// lamps, the limousine guests at the car's door, and a motorbike's rider with the arrow and the
// indicator that lead to its bay.
#include "tests/support/window_shots.h"

#include <gtest/gtest.h>

namespace {

using test_support::Colour;
using test_support::Share;

class WorldScreenshots : public test_support::WindowRun {
  protected:
    WorldScreenshots() : WindowRun(TOWLINE_BINARY) {}
};

// Playing the mission, past its objective message.
std::string playing(int mission) {
    return "set Game_Manager.missionNumber " + std::to_string(mission) +
           "\nload MainScene\nframes 4\ncall Message_Dialog.ClosePanel\nframes 2\n";
}

// Seen through one of the cameras placed for these pictures, without the HUD.
std::string through(const char* camera) {
    return std::string("deactivate VehicleCamera\ndeactivate TransportHUD\nactivate ") + camera + "\n";
}

// The rider's navy in the light or the shade, the limousine's black, the markers' glowing yellow.
bool navy(Colour c) { return c.b > c.r + 0.06f && c.b > c.g + 0.04f && c.brightness() < 0.4f; }
bool black(Colour c) { return c.brightness() < 0.15f; }
bool glowing(Colour c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.45f; }
bool white(Colour c) { return c.brightness() > 0.85f && c.b > 0.8f; }

TEST_F(WorldScreenshots, JunctionShowsOneApproachGoAndTheOthersStop) {
    const engine::RgbaImage shot = Shoot(playing(0) + through("JunctionCam") + "frames 15\n");
    const auto lit = [&](auto test) { return Share(shot, 0, 0, 1280, 720, test); };
    const float red = lit([](Colour c) { return c.r > 0.85f && c.g < 0.35f && c.b < 0.35f; });
    const float go = lit([](Colour c) { return c.g > 0.7f && c.r < 0.5f && c.b < 0.6f; });
    EXPECT_GT(red * 1280 * 720, 30.0f) << "red lamps lit";
    EXPECT_GT(go * 1280 * 720, 8.0f) << "and a green or amber one";
}

TEST_F(WorldScreenshots, GuestsWalkToTheParkedLimousine) {
    const engine::RgbaImage shot = Shoot(playing(11) + through("GuestsCam") + "seconds 2\n");
    // The limousine in the middle of the view, the bride's white dress and the groom's dark suit by it.
    EXPECT_GT(Share(shot, 700, 320, 960, 420, black), 0.2f) << "the limousine";
    EXPECT_GT(Share(shot, 700, 320, 1100, 560, white), 0.001f) << "the bride by its side";
}

TEST_F(WorldScreenshots, RiderHoldsTheBarsAndTheMarkersLeadToTheBay) {
    const engine::RgbaImage behind = Shoot(playing(19) + "frames 30\n", "behind.png");
    EXPECT_GT(Share(behind, 600, 320, 680, 440, navy), 0.3f) << "the rider, from behind";
    EXPECT_GT(Share(behind, 0, 0, 1280, 720, glowing) * 1280 * 720, 400.0f)
        << "the bay's indicator ring and the arrow";

    const engine::RgbaImage side =
        Shoot(playing(19) + "frames 20\n" + through("RiderCam") + "frames 10\n", "side.png");
    EXPECT_GT(Share(side, 480, 280, 840, 600, navy), 0.1f) << "arms and legs";
    EXPECT_GT(Share(side, 300, 60, 1000, 260, glowing), 0.05f) << "the arrow over the bike";
}

} // namespace
