// The transport completion dialog drawn by the real program in a window (Xvfb, Mesa's software GL),
// checked at the places its layout puts things on a 1280 x 720 screen.
#include "engine/render/png_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

struct Colour {
    float r, g, b;
    float brightness() const { return (r + g + b) / 3.0f; }
};

Colour colourAt(const engine::RgbaImage& image, int x, int y) {
    const std::uint32_t c = image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return {float(c >> 24 & 255) / 255.0f, float(c >> 16 & 255) / 255.0f, float(c >> 8 & 255) / 255.0f};
}

// The share of pixels in the box [x0, x1) x [y0, y1) within `tolerance` of `colour` on every channel.
float shareNear(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Colour colour,
                float tolerance = 0.12f) {
    int near = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total) {
            const Colour c = colourAt(image, x, y);
            near += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                    std::abs(c.b - colour.b) <= tolerance;
        }
    return total ? float(near) / float(total) : 0.0f;
}

class ResultDialogScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: this test runs under xvfb-run";
        folder = std::filesystem::temp_directory_path() /
                 ("towline-dialogs-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    // Runs the testbed in a window on `script`; returns its exit status.
    int run(const std::string& script) {
        const auto file = folder / "shots.console";
        std::ofstream(file) << script;
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(TOWLINE_DIALOGS_TESTBED) +
                                    "' --width 1280 --height 720 --data-dir '" + folder.string() +
                                    "' --script '" + file.string() + "' >'" + (folder / "out").string() +
                                    "' 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    engine::RgbaImage shot(const char* name) {
        std::string error;
        engine::RgbaImage image = engine::ReadPng(folder / name, error);
        EXPECT_EQ(error, "");
        return image;
    }

    std::filesystem::path folder;
};

TEST_F(ResultDialogScreenshot, ShowsTheTitleTheRewardAndTheButtonsOverTheDimmedGame) {
    // A screenshot is of the next frame drawn, so each is followed by one. Window frames follow the
    // real clock, so the fade-in is waited out in seconds.
    const std::string script =
        "load DialogsTransportTest\nframes 2\nscreenshot " + (folder / "before.png").string() +
        "\nframes 1\nset CloudInitialize.CompleteScreen 1\nset Game_Manager.mission_reward 500\n"
        "activate MissionCompleteDialog\nseconds 0.6\nscreenshot " +
        (folder / "after.png").string() + "\nframes 1\n";
    ASSERT_EQ(run(script), 0) << std::ifstream(folder / "out").rdbuf();
    const engine::RgbaImage before = shot("before.png"), after = shot("after.png");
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
