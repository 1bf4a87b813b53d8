// The window as the player sets it up: a display that cannot be opened, and the settings pages that
// keep sound and window options.
#include "engine/render/png_file.h"
#include "tests/program/program_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using program_test::Output;
using test_support::TextOf;

class WindowOptions : public program_test::ProgramRun {
  protected:
    nlohmann::json Json(const char* file) {
        return nlohmann::json::parse(TextOf(folder() / file), nullptr, false);
    }
    void Shoot(std::string& script, const std::string& name) {
        script += "screenshot " + (folder() / name).string() + "\nframes 1\n";
    }
};

TEST_F(WindowOptions, ADisplayThatCannotBeOpenedIsAnErrorAtOnce) {
    const Output run = RunProgram("", "DISPLAY=:93 WAYLAND_DISPLAY=", "--frames 3");
    EXPECT_EQ(run.status, 1) << run.text;
    EXPECT_NE(run.text.find("cannot open the display :93"), std::string::npos) << run.text;
}

// The window as the desktop changes it: the player drags its edge, then presses F11 and Alt+Enter.
TEST_F(WindowOptions, ADraggedSizeIsKeptAndF11AndAltEnterSwitchFullScreen) {
    windowSize.clear(); // the size is the settings' to choose
    const auto resized = folder() / "resized.png", full = folder() / "full.png";
    // A few seconds for the drag, which a loaded machine's desktop is slow to deliver.
    std::string script = "frames 10\nseconds 3\nscreenshot " + resized.string() + "\nframes 1\nseconds 1\n";
    Output run = RunProgram(
        script, "", "", std::string(program_test::kFindWindow) + "xdotool windowsize --sync $W 900 500; ");
    ASSERT_EQ(run.status, 0) << run.text;
    nlohmann::json window = Json("window.json");
    EXPECT_EQ(window.value("width", 0), 900) << window;
    EXPECT_EQ(window.value("height", 0), 500);
    EXPECT_EQ(Shot("resized.png").width, 900) << "the drawing follows the window";

    std::filesystem::remove(resized);
    script = "frames 5\nscreenshot " + resized.string() + "\nframes 1\nseconds 1\nscreenshot " +
             full.string() + "\nframes 1\nseconds 1\n";
    run = RunProgram(script, "", "",
                     std::string(program_test::kFindWindow) + program_test::kFocusGame +
                         program_test::Once(resized) + "xdotool key F11; " + program_test::Once(full) +
                         "cp " + (folder() / "window.json").string() + " " +
                         (folder() / "full.json").string() + "; xdotool key alt+Return; ");
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(Shot("resized.png").width, 900) << "the next run opens at the kept size";
    EXPECT_TRUE(Json("full.json").value("fullscreen", false)) << "F11";
    window = Json("window.json");
    EXPECT_FALSE(window.value("fullscreen", true)) << "Alt+Enter, back in a window";
    EXPECT_EQ(window.value("width", 0), 900) << "the window keeps its size through full screen";
}

// Vertical sync where the driver offers it (Xvfb's does not: the log says so), the clock's pacing
// otherwise or when it is turned off; either way no faster than the game's 30 frames a second.
TEST_F(WindowOptions, VerticalSyncIsAskedOfTheDriverAndTheFramesArePacedEitherWay) {
    for (const bool vsync : {true, false}) {
        std::ofstream(folder() / "window.json") << R"({ "vsync": )" << (vsync ? "true" : "false") << " }";
        const Output run = RunProgram("", "", "--scene garage_scene --frames 90 --frame-stats");
        ASSERT_EQ(run.status, 0) << run.text;
        const bool asked = run.text.find("vertical sync: a frame every") != std::string::npos ||
                           run.text.find("vertical sync is not offered by the driver") != std::string::npos;
        EXPECT_EQ(asked, vsync) << run.text;
        EXPECT_EQ(run.text.find("vertical sync off: frames are paced by the clock") != std::string::npos,
                  !vsync);
        const auto p50 = run.text.find("p50 ");
        ASSERT_NE(p50, std::string::npos) << run.text;
        EXPECT_GT(std::stod(run.text.substr(p50 + 4)), 31.0) << "paced, not as fast as it goes";
    }
}

TEST_F(WindowOptions, TheFirstRunSpeaksTheSystemsLanguageAndTheChoiceIsKept) {
    const std::string script = "prefs get Localization.Language\n";
    Output run = RunProgram(script, "LANG=fr_FR.UTF-8 LANGUAGE=fr_FR:fr");
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_NE(run.text.find("prefs Localization.Language = French"), std::string::npos) << run.text;
    run = RunProgram(script, "LANG=de_DE.UTF-8 LANGUAGE=de");
    EXPECT_NE(run.text.find("prefs Localization.Language = French"), std::string::npos)
        << "a later run keeps it\n"
        << run.text;
    // A fresh player's folder: the store's log goes with it (a window run leaves it for the next start).
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
        std::filesystem::remove(folder() / file);
    std::filesystem::remove(folder() / "prefs.backup.db");
    std::filesystem::remove(folder() / "prefs.backup.previous.db");
    run = RunProgram(script, "LANG=C LANGUAGE=");
    EXPECT_NE(run.text.find("prefs Localization.Language = absent"), std::string::npos)
        << "a language the game does not have leaves English\n"
        << run.text;
}

TEST_F(WindowOptions, TheSettingsPagesChangeAndKeepSoundWindowAndMapOptions) {
    std::string script = "load garage_scene\n"
                         "deactivate LoadingOverlay\n"
                         "frames 2\n"
                         "press SettingsButton\n"
                         "frames 20\n";
    Shoot(script, "settings.png");
    script += "press SoundPageButton\nframes 5\npress MasterDown\npress MasterDown\npress Rumble\nframes 2\n";
    Shoot(script, "sound.png");
    script +=
        "press SoundBack\npress WindowPageButton\nframes 5\npress TextSize\npress Quality\npress Quality\n"
        "frames 2\n";
    Shoot(script, "window.png");
    script += "press WindowBack\npress ControlsPageButton\nframes 5\n";
    Shoot(script, "controls.png");
    script += "press ControlsBack\npress MapPageButton\nframes 5\npress MapZoom\npress MapTurns\nframes 2\n";
    Shoot(script, "map.png");
    const Output run = RunProgram(script);
    ASSERT_EQ(run.status, 0) << run.text;
    const nlohmann::json settings = Json("settings.json");
    EXPECT_NEAR(settings.value("masterVolume", 0.0), 0.8, 1e-6) << settings;
    EXPECT_EQ(settings.value("rumble", true), false);
    EXPECT_NEAR(settings.value("minimapZoom", 0.0), 1.5, 1e-6);
    EXPECT_EQ(settings.value("minimapMode", ""), "north");
    const nlohmann::json window = Json("window.json");
    EXPECT_EQ(window.value("textSize", 0), 125) << window;
    EXPECT_EQ(window.value("quality", ""), "low");
    // Each page's panel (the UI's dark blue) is up in front of the menu: a strip inside its left edge.
    const struct {
        const char* shot;
        int x0, x1, y0, y1;
    } pages[] = {{"settings.png", 235, 270, 150, 430},
                 {"sound.png", 265, 300, 150, 560},
                 {"window.png", 265, 370, 150, 560},
                 {"controls.png", 55, 82, 100, 600},
                 {"map.png", 265, 370, 210, 500}};
    for (const auto& p : pages) {
        const engine::RgbaImage image = Shot(p.shot);
        ASSERT_EQ(image.width, 1280) << p.shot;
        const float panel = test_support::Share(
            image, p.x0, p.y0, p.x1, p.y1,
            [](test_support::Colour c) { return c.b > c.r + 0.05f && c.brightness() < 0.45f; }, 2);
        EXPECT_GT(panel, 0.9f) << p.shot;
    }
}

} // namespace
