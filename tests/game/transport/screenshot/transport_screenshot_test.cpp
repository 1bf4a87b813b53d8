// A truck, a helicopter and a car-carrier mission as the real program draws them in a window (Xvfb,
// Mesa's software GL): the sky above, the ground below and the player's vehicle, in its own paint, in
// the middle of the view, where a headless copy of the same frames puts it.
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/geometry/palette.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/menus/NMain_Menu.h"
#include "game/state/Game_Manager.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/support/game_frame.h"
#include "tests/support/window_shots.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using test_support::Colour;
using test_support::Share;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSettleFrames = 45;

// The day sky runs from (0.36, 0.60, 0.90) at the zenith to (0.78, 0.88, 0.96) at the horizon.
bool skyLike(Colour c) { return c.b > 0.85f && c.g > 0.65f && c.b > c.r + 0.1f; }
// Asphalt, concrete and grass: what the ground is made of.
bool groundLike(Colour c) {
    const bool grey =
        std::abs(c.r - c.g) < 0.07f && std::abs(c.g - c.b) < 0.09f && c.r > 0.15f && c.r < 0.85f;
    const bool grass = c.g > c.r + 0.08f && c.g > c.b + 0.08f;
    return grey || grass;
}

bool strongColour(glm::vec3 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.2f; }
// Whether `c` is `paint` under the scene's light, shade and fog: they change its brightness and tint,
// but its channels keep their order and stay apart.
bool painted(glm::vec3 c, glm::vec3 paint) {
    auto order = [](glm::vec3 v) { return std::array<bool, 3>{v.r > v.g, v.g > v.b, v.r > v.b}; };
    return order(c) == order(paint) && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.1f;
}

// The vehicle's paint: the commonest strong vertex colour of its meshes but the windows' (not the
// tyres' black or the chrome either).
glm::vec3 paintOf(const engine::SceneObject& vehicle) {
    std::map<std::tuple<float, float, float>, int> counts;
    for (const engine::MeshRenderer* r : vehicle.GetComponentsInChildren<engine::MeshRenderer>())
        if (r->mesh)
            for (const glm::vec4& c : r->mesh->data().colors)
                if (strongColour(glm::vec3(c)) && c != engine::palette::kGlass) ++counts[{c.r, c.g, c.b}];
    std::tuple<float, float, float> commonest{0, 0, 0};
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count, commonest = colour;
    return {std::get<0>(commonest), std::get<1>(commonest), std::get<2>(commonest)};
}

std::string steps(int mission) {
    return "set Game_Manager.missionNumber " + std::to_string(mission) +
           "\nload MainScene\nframes 4\ncall Message_Dialog.ClosePanel\nframes " +
           std::to_string(kSettleFrames) + "\n";
}

struct Seen {
    glm::vec2 at{-1, -1}; // on a 1280 x 720 screen
    glm::vec3 paint{0.0f};
};

// Where the player's vehicle shows on the screen after the same frames, headless, and its paint.
Seen vehicleOnScreen(int mission) {
    auto prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    world.setPrefs(prefs.get());
    engine::DisplayOf(world).SetScreenSize({kWidth, kHeight});
    Game_Manager::Instance()->Reset();
    Game_Manager::Instance()->missionNumber = mission;
    NMain_Menu::ModeNumber = 0;
    world.time().timeScale = 1.0f;
    world.LoadSceneImmediately("MainScene");
    for (int i = 0; i < 5; ++i)
        world.Frame(kFrame);
    Message_Dialog::Instance->ClosePanel();
    for (int i = 0; i < kSettleFrames; ++i)
        world.Frame(kFrame);
    engine::SceneObject* vehicle = transport::ControlledVehicle(*NGame_Controller::Instance);
    engine::Camera* camera = engine::Camera::main(world);
    if (!vehicle || !camera) return {};
    const glm::vec3 p = camera->WorldToScreenPoint(vehicle->transform().position() + glm::vec3(0, 1.0f, 0));
    return {{p.x, float(kHeight) - p.y}, paintOf(*vehicle)}; // the picture's rows run from the top
}

class TransportScreenshots : public test_support::WindowRun, public ::testing::WithParamInterface<int> {
  protected:
    TransportScreenshots() : WindowRun(TOWLINE_BINARY) {}
};

TEST_P(TransportScreenshots, SkyAboveGroundBelowAndTheVehicleInTheMiddle) {
    const int mission = GetParam();
    const engine::RgbaImage shot = Shoot(steps(mission));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // Between the HUD's top panels and the horizon, and below the horizon between the on-screen controls.
    EXPECT_GT(Share(shot, 460, 80, 1040, 200, skyLike, 2), 0.05f) << "sky in the upper part of the view";
    EXPECT_LT(Share(shot, 320, 580, 960, 700, skyLike, 2), 0.01f) << "and none below";
    EXPECT_GT(Share(shot, 320, 580, 960, 700, groundLike, 2), 0.5f) << "road and ground in the lower part";

    const Seen seen = vehicleOnScreen(mission);
    const glm::vec2 at = seen.at;
    EXPECT_NEAR(at.x, kWidth * 0.5f, kWidth * 0.12f) << "the camera keeps the vehicle in the middle";
    EXPECT_GT(at.y, kHeight * 0.3f);
    EXPECT_LT(at.y, kHeight * 0.8f);
    const int x0 = int(at.x) - 50, y0 = int(at.y) - 40;
    const float vehicle = Share(
        shot, x0, y0, x0 + 100, y0 + 80, [](Colour c) { return !skyLike(c) && !groundLike(c); }, 2);
    EXPECT_GT(vehicle, 0.25f) << "the vehicle is drawn where it stands";
    ASSERT_TRUE(strongColour(seen.paint)) << "the vehicle has a paint of its own";
    const glm::vec3 paint = seen.paint;
    // Around it and up to its roof: a truck seen from behind shows its cab above the chassis.
    const float inPaint = Share(
        shot, int(at.x) - 150, int(at.y) - 200, int(at.x) + 150, int(at.y) + 40,
        [paint](Colour c) {
            return painted({c.r, c.g, c.b}, paint);
        },
        2);
    EXPECT_GT(inPaint, 0.05f) << "in its own paint";
}

// A truck at the depot, the helicopter over its pad, a motorbike before the carrier's ramp.
INSTANTIATE_TEST_SUITE_P(Missions, TransportScreenshots, ::testing::Values(4, 2, 19));

// The ferry's mission: the mini-map (top right, centred at 1160, 120) is centred on the ship, drawn as a
// navy hull, with the player's white arrow beside it on the quay; the ship gone, the map is the
// player's again, its arrow in the middle and no hull.
class FerryMap : public test_support::WindowRun {
  protected:
    FerryMap() : WindowRun(TOWLINE_BINARY) {}
};

TEST_F(FerryMap, TheMapFollowsTheShipWithThePlayerBesideItAndComesBackToThePlayer) {
    const auto shot = [&](const char* name) {
        return "screenshot " + (folder() / name).string() + "\nframes 1\n";
    };
    ASSERT_EQ(Run(steps(5) + shot("ship.png") + "deactivate tag:Ship\nframes 2\n" + shot("player.png")), 0)
        << test_support::TextOf(folder() / "out");
    const auto navy = [](Colour c) { return c.b > c.r + 0.1f && c.brightness() < 0.3f; };
    const auto white = [](Colour c) { return c.brightness() > 0.95f; };
    const engine::RgbaImage ship = Shot("ship.png");
    EXPECT_GT(Share(ship, 1155, 105, 1165, 135, navy), 0.5f) << "the hull in the middle of the map";
    EXPECT_GT(Share(ship, 1115, 120, 1150, 155, white), 0.05f) << "the player's arrow beside it";
    EXPECT_LT(Share(ship, 1156, 112, 1164, 124, white), 0.2f) << "not in the middle";

    const engine::RgbaImage player = Shot("player.png");
    EXPECT_LT(Share(player, 1110, 70, 1210, 170, navy), 0.01f) << "no hull once the ship is gone";
    EXPECT_GT(Share(player, 1157, 110, 1163, 122, white), 0.5f) << "the player's arrow in the middle";
}

} // namespace
