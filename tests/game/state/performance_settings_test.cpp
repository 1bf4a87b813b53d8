/*
 * Checks that adding PerformanceSettings to a scene sets the frame rate, picture size, full screen
 * and sleep behaviour. Each case starts from a fresh world with its own screen size and lets one
 * frame pass before reading the results.
 */
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/state/PerformanceSettings.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

TEST(PerformanceSettings, AsksForThirtyFramesEightyPercentFullScreenAndNoSleep) {
    struct Case {
        glm::ivec2 screen;
        glm::ivec2 resolution;
    };
    const Case cases[] = {
        {{1280, 720}, {1024, 576}},
        {{1366, 768}, {1092, 614}}, // 1092.8 x 614.4, truncated
        {{2400, 1080}, {1920, 864}},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::Display& display = engine::DisplayOf(world);
        display.SetCurrentResolution(c.screen);
        int notices = 0;
        display.onSettingsChanged.push_back([&](const engine::ScreenSettings&) { ++notices; });
        // Starting from 60 proves that the 30 read below was set by the component.
        world.time().targetFrameRate = 60;
        world.CreateObject("Settings")->AddComponent<PerformanceSettings>();

        world.Frame(kFrame);

        EXPECT_EQ(world.time().targetFrameRate, 30);
        EXPECT_EQ(display.settings().resolution, c.resolution) << c.screen.x;
        EXPECT_TRUE(display.settings().fullScreen);
        EXPECT_EQ(display.settings().sleepTimeout, engine::SleepTimeout::NeverSleep);
        EXPECT_EQ(display.screenSize(), c.resolution) << "a headless screen takes the new size at once";
        // Several settings change at once, so the number of notices is left open; one is enough.
        EXPECT_GE(notices, 1) << "a window hears of the change";

        // A second scene's settings start again from the display, not from the reduced picture.
        world.CreateObject("NextSceneSettings")->AddComponent<PerformanceSettings>();
        world.Frame(kFrame);
        // Taking 80 percent of the reduced picture would give 819 x 460 in the first case instead
        // of 1024 x 576.
        EXPECT_EQ(display.settings().resolution, c.resolution);
    }
}

} // namespace
