// The desktop settings pages in the real menu: each change is used at once and kept in its file.
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/settings/settings.h"
#include "engine/ui/focus_navigation.h"
#include "game/scenes/garage_scene/desktop_settings.h"
#include "tests/game/menus/menu_world.h"
#include "tests/support/game_frame.h"

#include <filesystem>
#include <fstream>

namespace {

// Presses the buttons of the settings pages in the loaded garage scene and checks the captions,
// the live engine state and, for sound, map and controls, what a reload reads back. Settings and
// input bindings are static engine state that outlives a test's world, so both are reset before
// and after each test. The three tests with a file load it first, change values through the page,
// then reset and load again to play the part of a second run. The window page is checked through
// the display's options and its change callbacks instead.
class DesktopSettingsPages : public ::testing::Test, public MenuWorld {
  protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    // Tests in one process share the path, so TearDown has to remove it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("towline-desktop-settings-" + std::to_string(getpid()));

    void SetUp() override {
        std::filesystem::create_directories(folder);
        engine::Settings::Reset();
        engine::Input::Reset();
        Load("garage_scene");
        // The overlay is hidden by hand instead of being waited out, which would take about 3 s of
        // frames on a first start.
        Find("LoadingOverlay")->SetActive(false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // settings dialog that never opened.
        ASSERT_TRUE(Press("SettingsButton"));
        Frames(10);
    }
    void TearDown() override {
        engine::Settings::Reset();
        engine::Input::Reset();
        std::filesystem::remove_all(folder);
    }
    std::string Caption(const std::string& button) {
        return Find(button)->FindChild("Text")->GetComponent<engine::Text>()->text;
    }
    // A frame with `key` tapped, read as a window run reads it.
    void Tap(engine::Key key) {
        engine::Input::OverrideKey(key, true);
        engine::Input::OverrideKey(key, false);
        engine::Input::BeginFrame(kFrame);
        Frames(1);
        engine::Input::ClearOverrides();
        // With the overrides cleared, this second BeginFrame ends the tap, so the next frame does
        // not see the same key again. The two Escape taps in the controls test depend on that.
        engine::Input::BeginFrame(kFrame);
    }
};

TEST_F(DesktopSettingsPages, TheSoundPageStepsTheVolumesAndTurnsRumbleOff) {
    // The file does not exist yet. The test never saves by itself, so this call is also what ties
    // later changes to the path.
    engine::Settings::Load(folder / "settings.json");
    ASSERT_TRUE(Press("SoundPageButton"));
    EXPECT_TRUE(Find(desktop_settings::kSoundPage)->activeInHierarchy());
    EXPECT_EQ(Find("MasterValue")->GetComponent<engine::Text>()->text, "100%");
    ASSERT_TRUE(Press("MasterUp")) << "already at the top: it stays";
    // Each press takes off a tenth: 100, 90, 80, 70 %.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Press("VehicleDown"));
    ASSERT_TRUE(Press("Rumble"));
    EXPECT_EQ(Find("VehicleValue")->GetComponent<engine::Text>()->text, "70%");
    EXPECT_EQ(Caption("Rumble"), "PAD RUMBLE: OFF");
    // Dropping the values in memory means that the 0.7 and the rumble flag below can only come
    // from the file.
    engine::Settings::Reset();
    EXPECT_TRUE(engine::Settings::Load(folder / "settings.json").empty());
    EXPECT_FLOAT_EQ(engine::Settings::current().masterVolume, 1.0f);
    EXPECT_FLOAT_EQ(engine::Settings::current().vehicleVolume, 0.7f);
    EXPECT_FALSE(engine::Settings::current().rumble);
    ASSERT_TRUE(Press("SoundBack"));
    EXPECT_FALSE(Find(desktop_settings::kSoundPage)->activeInHierarchy());
}

// The map page steps the mini-map's zoom as the map key does and turns north up on and off; the map
// reads them at once, and settings.json keeps them.
TEST_F(DesktopSettingsPages, TheMapPageStepsTheZoomAndKeepsNorthUp) {
    engine::Settings::Load(folder / "settings.json");
    ASSERT_TRUE(Press("MapPageButton"));
    EXPECT_TRUE(Find(desktop_settings::kMapPage)->activeInHierarchy());
    EXPECT_EQ(Caption("MapZoom"), "MAP ZOOM: 1x");
    EXPECT_EQ(Caption("MapTurns"), "MAP TURNS: HEADING UP");
    // Each row builds on the one before, so their order matters. The zoom goes 1, 1.5, 2 and then
    // wraps round to 0.5; the MapTurns row in between changes the mode and must leave the zoom at
    // 2.
    const struct {
        const char* press;
        float zoom;
        engine::MinimapMode mode;
        const char* zoomCaption;
    } steps[] = {
        {"MapZoom", 1.5f, engine::MinimapMode::headingUp, "MAP ZOOM: 1.5x"},
        {"MapZoom", 2.0f, engine::MinimapMode::headingUp, "MAP ZOOM: 2x"},
        {"MapTurns", 2.0f, engine::MinimapMode::northUp, "MAP ZOOM: 2x"},
        {"MapZoom", 0.5f, engine::MinimapMode::northUp, "MAP ZOOM: 0.5x"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(Press(step.press));
        EXPECT_FLOAT_EQ(engine::Settings::current().minimapZoom, step.zoom) << step.press;
        EXPECT_EQ(engine::Settings::current().minimapMode, step.mode);
        EXPECT_EQ(Caption("MapZoom"), step.zoomCaption);
    }
    EXPECT_EQ(Caption("MapTurns"), "MAP TURNS: NORTH UP");
    engine::Settings::Reset();
    EXPECT_TRUE(engine::Settings::Load(folder / "settings.json").empty());
    EXPECT_FLOAT_EQ(engine::Settings::current().minimapZoom, 0.5f) << "kept";
    EXPECT_EQ(engine::Settings::current().minimapMode, engine::MinimapMode::northUp);
    ASSERT_TRUE(Press("MapBack"));
    EXPECT_FALSE(Find(desktop_settings::kMapPage)->activeInHierarchy());
}

TEST_F(DesktopSettingsPages, TheWindowPageCyclesEachOption) {
    ASSERT_TRUE(Press("WindowPageButton"));
    engine::Display& display = engine::DisplayOf(world);
    std::vector<engine::WindowOptions> seen;
    display.onWindowOptionsChanged.push_back([&](const engine::WindowOptions& o) { seen.push_back(o); });
    // Six presses, TextSize twice, must give exactly six callbacks. A row that changed an option
    // silently, or reported it twice, would break the count.
    for (const char* row : {"FullScreen", "Resolution", "Quality", "Vsync", "TextSize", "TextSize"})
        ASSERT_TRUE(Press(row));
    const engine::WindowOptions& o = display.windowOptions();
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.size, glm::ivec2(1600, 900));
    EXPECT_EQ(o.quality, "high");
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.textSize, 150);
    EXPECT_EQ(seen.size(), 6u) << "each change reaches the window at once";
    EXPECT_EQ(Caption("TextSize"), "TEXT SIZE: 150%");
}

TEST_F(DesktopSettingsPages, AControlsRowIsReboundByTheNextKeyAndKeptInTheFile) {
    // A missing file counts as success here, and its path is where the new binding is kept.
    ASSERT_TRUE(engine::Input::LoadBindings(folder / "controls.json").ok());
    ASSERT_TRUE(Press("ControlsPageButton"));
    EXPECT_EQ(Caption("BindCamera"), "CHANGE CAMERA: C, pad rightstick");
    ASSERT_TRUE(Press("BindCamera"));
    EXPECT_EQ(Caption("BindCamera"), "CHANGE CAMERA: press a key...");
    // The row is waiting for a key since the press above. V takes the place of C instead of
    // joining it, and the pad button stays as it was.
    Tap(engine::Key::V);
    EXPECT_EQ(Caption("BindCamera"), "CHANGE CAMERA: V, pad rightstick");
    EXPECT_EQ(engine::Input::bindings().buttons.at("Camera").keys, std::vector<engine::Key>{engine::Key::V});
    engine::NavigationOf(world); // the keyboard focus, as a window run has it
    ASSERT_TRUE(Press("BindHorizontal-"));
    // Escape now has two possible takers, the waiting row and the open page. The row must use up
    // this first one, which is why a second tap is needed to close the page.
    Tap(engine::Key::Escape);
    EXPECT_EQ(Caption("BindHorizontal-"), "STEER LEFT: Left, A") << "Escape leaves the row as it was";
    EXPECT_TRUE(Find(desktop_settings::kControlsPage)->activeInHierarchy()) << "and does not close the page";
    Tap(engine::Key::Escape);
    EXPECT_FALSE(Find(desktop_settings::kControlsPage)->activeInHierarchy()) << "the next Escape does";

    engine::Input::Reset();
    ASSERT_TRUE(engine::Input::LoadBindings(folder / "controls.json").ok());
    EXPECT_EQ(engine::Input::bindings().buttons.at("Camera").keys, std::vector<engine::Key>{engine::Key::V})
        << "the next run reads it back";
}

} // namespace
