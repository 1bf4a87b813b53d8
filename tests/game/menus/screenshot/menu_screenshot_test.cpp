// The main menu and the mode selection as the real program draws them in a window (Xvfb, Mesa's
// software GL), checked at the pixels where a headless copy of the scene lays the elements out.
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/png_file.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/ui_kit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Colour {
    float r = 0, g = 0, b = 0;
    float brightness() const { return (r + g + b) / 3; }
};

Colour pixel(const engine::RgbaImage& image, glm::vec2 at) {
    const std::uint32_t v = image.At(int(at.x), int(at.y));
    return {float((v >> 24) & 0xFF) / 255.0f, float((v >> 16) & 0xFF) / 255.0f,
            float((v >> 8) & 0xFF) / 255.0f};
}

bool near(Colour c, glm::vec4 expected, float tolerance = 0.12f) {
    return std::abs(c.r - expected.r) < tolerance && std::abs(c.g - expected.g) < tolerance &&
           std::abs(c.b - expected.b) < tolerance;
}

// The share of pixels in a rectangle close to a colour.
float shareNear(const engine::RgbaImage& image, engine::Rect area, glm::vec4 colour) {
    int hits = 0, all = 0;
    for (int y = int(area.min.y); y < int(area.max.y); ++y)
        for (int x = int(area.min.x); x < int(area.max.x); ++x, ++all)
            hits += near(pixel(image, {x, y}), colour) ? 1 : 0;
    return all ? float(hits) / float(all) : 0.0f;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Where the menu's elements are on a 1280 x 720 screen, laid out by a headless copy of the scene
// driven through the same steps as the script.
class Layout {
  public:
    explicit Layout(const std::vector<std::string>& presses) {
        world_.setPrefs(prefs_.get());
        world_.LoadSceneImmediately("garage_scene");
        frames(1);
        for (const std::string& name : presses) {
            if (auto* b = world_.FindAnyByName(name)->GetComponent<engine::Button>()) b->Press();
            frames(75);
        }
        engine::DisplayOf(world_).SetScreenSize({1280, 720});
        std::vector<engine::UiDrawItem> items;
        engine::UiOf(world_).CollectDrawList(items);
        for (const auto& item : items)
            if (item.kind == engine::UiDrawItem::Kind::image)
                bounds_.emplace(pathOf(*item.object), item.bounds);
    }
    // The on-screen rectangle of the image on the object at `path` ("ModesPanel/NextButton" or a name).
    engine::Rect Of(const std::string& path) const {
        for (const auto& [p, rect] : bounds_)
            if (p == path || p.ends_with("/" + path)) return rect;
        ADD_FAILURE() << "nothing drawn at " << path;
        return {};
    }
    // A point inside the element, as fractions of its rectangle from its top-left corner.
    glm::vec2 At(const std::string& path, glm::vec2 fraction) const {
        const engine::Rect r = Of(path);
        return r.min + (r.max - r.min) * fraction;
    }

  private:
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world_.Frame(1.0f / 30.0f);
    }
    static std::string pathOf(const engine::SceneObject& o) {
        return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
    }
    std::unique_ptr<engine::PreferenceStore> prefs_ = engine::PreferenceStore::OpenInMemory();
    engine::World world_;
    std::multimap<std::string, engine::Rect> bounds_;
};

class MenuScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: these tests run under xvfb-run";
        folder_ = std::filesystem::temp_directory_path() /
                  ("towline-menus-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    // Runs the game in a 1280 x 720 window with a console script and returns the picture it wrote.
    engine::RgbaImage shoot(const std::string& steps) {
        const auto shot = folder_ / "shot.png", script = folder_ / "shot.console";
        std::ofstream(script) << "load garage_scene\ndeactivate LoadingOverlay\n"
                              << steps << "\nscreenshot " << shot.string() << "\nframes 1\n";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + quoted(TOWLINE_BINARY) + " --data-dir " +
                                    quoted(folder_.string()) + " --width 1280 --height 720 --script " +
                                    quoted(script.string()) + " >" + quoted((folder_ / "out").string()) +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::string error;
        engine::RgbaImage image = engine::ReadPng(shot, error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
        return image;
    }

    std::filesystem::path folder_;
};

TEST_F(MenuScreenshots, TheMainMenuShowsItsButtonsInTheirColoursAndTheMoney) {
    const engine::RgbaImage shot = shoot("frames 3");
    ASSERT_EQ(shot.width, 1280);
    const Layout layout({});
    // Below the highlight and beside the caption.
    const glm::vec2 side{0.1f, 0.72f};
    EXPECT_TRUE(near(pixel(shot, layout.At("PlayButton", side)), ui_kit::colour::accent)) << "an amber PLAY";
    EXPECT_TRUE(near(pixel(shot, layout.At("ParkingButton", side)), ui_kit::colour::calm))
        << "a blue PARKING";
    EXPECT_TRUE(near(pixel(shot, layout.At("ExitButton", {0.9f, 0.72f})), ui_kit::colour::stop))
        << "a red EXIT";
    EXPECT_TRUE(near(pixel(shot, layout.At("Logo/Badge", {0.04f, 0.5f})), ui_kit::colour::accent))
        << "the logo";
    EXPECT_GT(shareNear(shot, layout.Of("EarningPanel"), ui_kit::colour::money), 0.03f)
        << "the money in gold";
    EXPECT_GT(shareNear(shot, layout.Of("EarningPanel/Coin"), ui_kit::colour::money), 0.3f) << "the coin";
    // Around the buttons the 3D yard shows through the menu's shade: not one flat colour.
    const Colour sky = pixel(shot, {700, 20}), ground = pixel(shot, {1100, 600});
    EXPECT_GT(sky.b, ground.b + 0.1f) << "sky above, asphalt below";
}

TEST_F(MenuScreenshots, TheModeSelectionShowsTheOpenModeFramedAndTheOthersLocked) {
    const engine::RgbaImage shot = shoot("press PlayButton\nseconds 2.5\npress SportsMode\nframes 2");
    ASSERT_EQ(shot.width, 1280);
    const Layout layout({"PlayButton", "SportsMode"});
    const Colour sports = pixel(shot, layout.At("SportsMode", {0.15f, 0.8f}));
    EXPECT_GT(sports.r, 0.7f) << "the Sports card is red and lit";
    EXPECT_LT(sports.g, 0.4f);
    const std::pair<const char*, const char*> locked[] = {
        {"LimoMode", "LimoLock/Icon"}, {"BikeMode", "BikeLock/Icon"}, {"DogMode", "DogLock/Icon"}};
    for (const auto& [card, lock] : locked) {
        EXPECT_LT(pixel(shot, layout.At(card, {0.15f, 0.8f})).brightness(), 0.6f * sports.brightness())
            << card << " is shaded";
        EXPECT_GT(pixel(shot, layout.At(lock, {0.2f, 0.7f})).brightness(), 0.6f) << card << " shows its lock";
    }
    const engine::Rect frame = layout.Of("SportsMode/Highlighter/Left");
    EXPECT_TRUE(near(pixel(shot, (frame.min + frame.max) * 0.5f), ui_kit::colour::accent))
        << "the highlighter";
    EXPECT_TRUE(near(pixel(shot, layout.At("NextButton", {0.1f, 0.72f})), ui_kit::colour::go))
        << "NEXT is offered";
}

} // namespace
