// A truck, a helicopter and a car-carrier mission as the real program draws them in a window (Xvfb,
// Mesa's software GL): the sky above, the ground below and the player's vehicle in the middle of
// the view, where a headless copy of the same frames puts it.
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/png_file.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/menus/NMain_Menu.h"
#include "game/state/Game_Manager.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/PlayerVehicle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSettleFrames = 45;

struct Colour {
    float r = 0, g = 0, b = 0;
};

Colour pixel(const engine::RgbaImage& image, int x, int y) {
    const std::uint32_t v = image.At(x, y);
    return {float((v >> 24) & 0xFF) / 255.0f, float((v >> 16) & 0xFF) / 255.0f,
            float((v >> 8) & 0xFF) / 255.0f};
}

// The day sky runs from (0.36, 0.60, 0.90) at the zenith to (0.78, 0.88, 0.96) at the horizon.
bool skyLike(Colour c) { return c.b > 0.85f && c.g > 0.65f && c.b > c.r + 0.1f; }
// Asphalt, concrete and grass: what the ground is made of.
bool groundLike(Colour c) {
    const bool grey =
        std::abs(c.r - c.g) < 0.07f && std::abs(c.g - c.b) < 0.09f && c.r > 0.15f && c.r < 0.85f;
    const bool grass = c.g > c.r + 0.08f && c.g > c.b + 0.08f;
    return grey || grass;
}

template <class Test>
float share(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Test test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2, ++all)
            hits += test(pixel(image, x, y)) ? 1 : 0;
    return all ? float(hits) / float(all) : 0.0f;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string steps(int mission) {
    return "set Game_Manager.missionNumber " + std::to_string(mission) +
           "\nload MainScene\nframes 4\ncall Message_Dialog.ClosePanel\nframes " +
           std::to_string(kSettleFrames) + "\n";
}

// Where the player's vehicle shows on a 1280 x 720 screen after the same frames, headless.
glm::vec2 vehicleOnScreen(int mission) {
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
        world.Frame(1.0f / 30.0f);
    Message_Dialog::Instance->ClosePanel();
    for (int i = 0; i < kSettleFrames; ++i)
        world.Frame(1.0f / 30.0f);
    engine::SceneObject* vehicle = transport::ControlledVehicle(*NGame_Controller::Instance);
    engine::Camera* camera = engine::Camera::main(world);
    if (!vehicle || !camera) return {-1, -1};
    const glm::vec3 p = camera->WorldToScreenPoint(vehicle->transform().position() + glm::vec3(0, 1.0f, 0));
    return {p.x, float(kHeight) - p.y}; // the picture's rows run from the top
}

class TransportScreenshots : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: these tests run under xvfb-run";
        folder_ = std::filesystem::temp_directory_path() /
                  ("towline-transport-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    engine::RgbaImage shoot(int mission) {
        const auto shot = folder_ / "shot.png", script = folder_ / "shot.console";
        std::ofstream(script) << steps(mission) << "screenshot " << shot.string() << "\nframes 1\n";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + quoted(TOWLINE_BINARY) + " --data-dir " +
                                    quoted(folder_.string()) + " --width 1280 --height 720 --script " +
                                    quoted(script.string()) + " >" + quoted((folder_ / "out").string()) +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::string error;
        engine::RgbaImage image = engine::ReadPng(shot, error);
        EXPECT_TRUE(error.empty()) << error;
        return image;
    }

    std::filesystem::path folder_;
};

TEST_P(TransportScreenshots, SkyAboveGroundBelowAndTheVehicleInTheMiddle) {
    const int mission = GetParam();
    const engine::RgbaImage shot = shoot(mission);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // Between the HUD's top panels and the horizon, and below the horizon between the on-screen controls.
    EXPECT_GT(share(shot, 460, 80, 1040, 200, skyLike), 0.05f) << "sky in the upper part of the view";
    EXPECT_LT(share(shot, 320, 580, 960, 700, skyLike), 0.01f) << "and none below";
    EXPECT_GT(share(shot, 320, 580, 960, 700, groundLike), 0.5f) << "road and ground in the lower part";

    const glm::vec2 at = vehicleOnScreen(mission);
    EXPECT_NEAR(at.x, kWidth * 0.5f, kWidth * 0.12f) << "the camera keeps the vehicle in the middle";
    EXPECT_GT(at.y, kHeight * 0.3f);
    EXPECT_LT(at.y, kHeight * 0.8f);
    const int x0 = int(at.x) - 50, y0 = int(at.y) - 40;
    const float vehicle =
        share(shot, x0, y0, x0 + 100, y0 + 80, [](Colour c) { return !skyLike(c) && !groundLike(c); });
    EXPECT_GT(vehicle, 0.25f) << "the vehicle is drawn where it stands";
}

// A truck at the depot, the helicopter over its pad, a motorbike before the carrier's ramp.
INSTANTIATE_TEST_SUITE_P(Missions, TransportScreenshots, ::testing::Values(4, 2, 19));

} // namespace
