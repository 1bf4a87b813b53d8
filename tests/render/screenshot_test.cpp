// Scenes drawn by the real program in a window (Xvfb, Mesa's software GL) and checked at the pixels
// where the headless copy of the same scene says things must be.
#include "render_test_scenes.h"
#include "window_test_support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace render_test {
namespace {

// Given to RunTestbed as NAME=value settings separated by spaces, which is why the test without a
// display can append more to it.
constexpr const char* kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0"; // see tests/render/CMakeLists.txt

class Screenshot : public ::testing::Test {
  protected:
    // A skip in SetUp also keeps the test's body from running, so no test below needs its own
    // check.
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display: these tests run under xvfb-run (see tests/render)";
    }

    // Draws `scene` for three frames at 1280 x 720 and returns the last frame.
    engine::RgbaImage shoot(const std::string& scene, std::vector<std::string> extra = {}) {
        // Named after the scene: a second shot of the same scene within one test would replace the
        // first, while the day and night shots stay apart.
        const auto file = folder.path() / (scene + ".png");
        std::vector<std::string> args = {"--scene", scene,          "--width",     "1280",     "--height",
                                         "720",     "--screenshot", file.string(), "--frames", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult run = RunTestbed(args, folder.path(), kNoLeakCheck);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns an image.
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadShot(file);
    }

    // GoogleTest builds a new fixture for each test, so the shots and scripts of one test are
    // never seen by another.
    TempFolder folder;
};

TEST_F(Screenshot, DaySceneShowsSkyGroundTheRedBoxItsShadowAndTheInterface) {
    const engine::RgbaImage shot = shoot("RenderTest");
    // PixelOf is not told the size of the image, so the positions below mean something only if the
    // shot has the expected size. A wrong size ends the test here.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    // A point 60 up and 100 ahead of the camera lies about 31 degrees above the horizontal, clear
    // of the ground and the box.
    const Colour sky = ColourAt(shot, PixelOf("RenderTest", kMainCameraPosition + glm::vec3(0, 60, 100)));
    EXPECT_GT(sky.b, sky.r + 0.1f) << "the sky is blue";
    EXPECT_GT(sky.b, 0.7f);

    const Colour ground = ColourAt(shot, PixelOf("RenderTest", {4, 0, -5}));
    EXPECT_GT(ground.g, ground.r + 0.1f) << "the ground is grass";
    EXPECT_GT(ground.g, ground.b + 0.1f);

    // Colours are compared with each other as well as with a fixed floor, so the check is about
    // hue and leaves room for changes in shading.
    const Colour box = ColourAt(shot, PixelOf("RenderTest", {0, 1, -1})); // the face towards the camera
    EXPECT_GT(box.r, 0.4f);
    EXPECT_GT(box.r, 2.0f * box.g) << "the box is red";

    // The sun shines from behind the camera's left: the box's shadow falls behind it to the right.
    const glm::vec3 d = glm::normalize(kSunDirection);
    // Follows a sun ray from a point in the upper part of the box down to the ground. With d.y =
    // -0.7 the factor is 1.4 / 0.7 = 2, and the height becomes 1.4 - 0.7 * 2 = 0. The sun must
    // point downwards (d.y below 0), or the ray would never get there.
    const glm::vec3 shadowed = glm::vec3(0.6f, 1.4f, 0.6f) + d * (1.4f / -d.y);
    // The same ground moved 3 units sideways, out of the shadow, so the two samples differ in
    // sunlight and hardly in anything else.
    const glm::vec3 lit = shadowed + glm::vec3(3.0f, 0, 0);
    const Colour inShadow = ColourAt(shot, PixelOf("RenderTest", shadowed));
    const Colour inSun = ColourAt(shot, PixelOf("RenderTest", lit));
    EXPECT_LT(inShadow.brightness(), 0.8f * inSun.brightness()) << "the box casts a shadow";
    EXPECT_GT(inShadow.g, inShadow.r) << "the shadow is on grass, not black";

    // The title: yellow and green letters on the dark panel.
    EXPECT_GT(ShareNear(shot, kTitleMin, kTitleMax, {1, 1, 0}), 0.04f) << "yellow text";
    EXPECT_GT(ShareNear(shot, kTitleMin, kTitleMax, {0, 1, 0}), 0.01f) << "the <color=#00ff00> run";
    // Letters cover little of the rectangle, so a few hundredths are enough for the text, while
    // the panel behind them must fill over 40% within a tolerance of 0.08.
    EXPECT_GT(ShareNear(shot, kTitleMin, kTitleMax, {0.10f, 0.13f, 0.20f}, 0.08f), 0.4f) << "the panel";

    // The bar is filled halfway from the left.
    const float barY = (kBarMin.y + kBarMax.y) * 0.5f, barW = kBarMax.x - kBarMin.x;
    // Both samples keep 4 pixels from the bar's ends and leave out the middle tenth, so a blended
    // edge at the halfway mark can't upset them. For a bar 200 wide they span 4 to 90 and 110 to
    // 196.
    EXPECT_GT(ShareNear(shot, {kBarMin.x + 4, barY - 4}, {kBarMin.x + barW * 0.45f, barY + 4}, {1, 0, 1}),
              0.95f);
    EXPECT_LT(ShareNear(shot, {kBarMin.x + barW * 0.55f, barY - 4}, {kBarMax.x - 4, barY + 4}, {1, 0, 1}),
              0.05f);

    // The progress ring, half full: filled clockwise from the top, so its right side is lit.
    const glm::vec3 centre = kRingBase + glm::vec3(0, kRingHeight, 0), right = CameraRight("RenderTest");
    // Stepping along the camera's own right puts the samples at three and nine o'clock on the
    // picture, as far as possible from the ends of the fill at twelve and six.
    const Colour filled = ColourAt(shot, PixelOf("RenderTest", centre + right * kRingRadius));
    const Colour track = ColourAt(shot, PixelOf("RenderTest", centre - right * kRingRadius));
    EXPECT_GT(filled.r, 0.85f) << "the accent colour";
    EXPECT_GT(filled.g, 0.55f);
    EXPECT_LT(filled.b, 0.35f);
    EXPECT_LT(track.brightness(), 0.45f) << "the dim track";
}

TEST_F(Screenshot, NightSceneIsDarkWithTheStreetLampLightingTheGroundBelowIt) {
    const engine::RgbaImage day = shoot("RenderTest");
    const engine::RgbaImage night = shoot("RenderTestNight");

    const glm::vec3 high = kMainCameraPosition + glm::vec3(0, 60, 100);
    const Colour sky = ColourAt(night, PixelOf("RenderTestNight", high));
    EXPECT_LT(sky.brightness(), 0.25f);
    EXPECT_GT(sky.b, sky.r) << "a night-blue sky";

    // One pixel position serves both pictures, which holds only while the day and night scenes
    // share the camera and the box's place.
    const glm::vec2 boxPixel = PixelOf("RenderTest", {0, 1, -1});
    EXPECT_LT(ColourAt(night, boxPixel).brightness(), 0.5f * ColourAt(day, boxPixel).brightness())
        << "without the sun the box is much darker";

    // The lamp's position dropped to the ground, directly below it.
    const glm::vec3 underLamp{kLampPosition.x, 0, kLampPosition.z};
    const glm::vec3 farFromLamp{6, 0, 2}; // as far from the camera, across the box
    const Colour lit = ColourAt(night, PixelOf("RenderTestNight", underLamp));
    const Colour dark = ColourAt(night, PixelOf("RenderTestNight", farFromLamp));
    // A ratio between two spots in one picture shows that the light is local; a night scene that
    // was brighter all over would not pass.
    EXPECT_GT(lit.brightness(), 2.0f * dark.brightness()) << "the lamp lights the ground under it";
    EXPECT_GT(dark.brightness(), 0.02f) << "moonlight: dark, not black";
}

TEST_F(Screenshot, ConsoleScreenshotsTheNextFrameAndCamerasSwitchByActivation) {
    const auto front = folder.path() / "front.png", top = folder.path() / "top.png";
    // The stream that writes the script is a temporary, closed at the end of its statement, so the
    // whole text is in the file before the program starts.
    const auto script = folder.path() / "cameras.console";
    // Each screenshot is of the next frame drawn, so a frame follows each.
    std::ofstream(script) << "load RenderTest\nframes 2\nscreenshot " << front.string()
                          << "\nframes 1\ndeactivate MainCam\nactivate TopCam\nscreenshot " << top.string()
                          << "\nframes 1\n";
    // The size is given because the fixed position below, 640 across, is the middle only of a
    // picture 1280 wide. The scene comes from the script's `load`, not from a flag.
    const RunResult run = RunTestbed({"--width", "1280", "--height", "720", "--script", script.string()},
                                     folder.path(), kNoLeakCheck);
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const engine::RgbaImage a = ReadShot(front), b = ReadShot(top);
    const glm::vec2 topMiddle{640, 30};
    EXPECT_GT(ColourAt(a, topMiddle).b, 0.7f) << "the main camera sees the sky";
    const Colour below = ColourAt(b, topMiddle);
    EXPECT_GT(below.g, below.b) << "looking straight down there is no sky, only grass";
    // This overload names the camera to project through. The point is at height 2, on the box's
    // upper face.
    const Colour boxTop = ColourAt(b, PixelOf("RenderTest", "TopCam", {0.2f, 2, 0.2f}));
    EXPECT_GT(boxTop.r, 2.0f * boxTop.g) << "the top camera sees the box's red top";
}

TEST_F(Screenshot, LowQualityDrawsTheSceneWithoutTheSunsShadows) {
    const engine::RgbaImage shot = shoot("RenderTest", {"--quality", "low"});
    const glm::vec3 d = glm::normalize(kSunDirection);
    // The same spot that the day scene's test finds in shadow. There it must be at least 20%
    // darker than the sunlit ground; here the two may differ by 0.03 at most.
    const glm::vec3 shadowed = glm::vec3(0.6f, 1.4f, 0.6f) + d * (1.4f / -d.y);
    const Colour underTheBox = ColourAt(shot, PixelOf("RenderTest", shadowed));
    const Colour inSun = ColourAt(shot, PixelOf("RenderTest", shadowed + glm::vec3(3.0f, 0, 0)));
    EXPECT_NEAR(underTheBox.brightness(), inSun.brightness(), 0.03f) << "no shadow behind the box";
    // Needed because a blank picture would also show two equal brightnesses above.
    const Colour box = ColourAt(shot, PixelOf("RenderTest", {0, 1, -1}));
    EXPECT_GT(box.r, 2.0f * box.g) << "the rest of the picture is there";
}

TEST_F(Screenshot, ScreenshotOnTheLastScriptLineStillGetsItsFrame) {
    const auto file = folder.path() / "last.png";
    const auto script = folder.path() / "last.console";
    // No `frames` line follows the screenshot, so the program itself has to draw one more frame
    // before it ends.
    std::ofstream(script) << "load RenderTest\nscreenshot " << file.string() << "\n";
    const RunResult run = RunTestbed({"--script", script.string()}, folder.path(), kNoLeakCheck);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_GT(ReadShot(file).width, 0);
}

struct SettingsCase {
    const char* name;
    // For a bad file, this text is also what must still be on disk after the run.
    const char* fileText; // null: no file
    std::vector<std::string> flags;
    // The size expected of the picture, not one passed to the program.
    int width, height;
    // Whether the error output must mention the window settings.
    bool reported;
};

TEST_F(Screenshot, WindowSizeComesFromTheSettingsFileUnlessItIsBadOrAFlagSaysOtherwise) {
    // A bad file is dropped whole: the unknown key comes with a usable width of 800, yet 1280 x
    // 720 is expected. A flag overrides only its own value, so 1000 from the flag goes with 600
    // from the file.
    const SettingsCase cases[] = {
        {"no file: defaults, file created", nullptr, {}, 1280, 720, false},
        {"a good file", "{\"width\": 800, \"height\": 600, \"fullscreen\": false}", {}, 800, 600, false},
        {"a flag wins", "{\"width\": 800, \"height\": 600}", {"--width", "1000"}, 1000, 600, false},
        {"not JSON", "{width: 800", {}, 1280, 720, true},
        {"an unknown key", "{\"width\": 800, \"colour\": 3}", {}, 1280, 720, true},
        {"a size out of range", "{\"width\": 20}", {}, 1280, 720, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since the first run leaves a settings file behind that the
        // next would otherwise read.
        TempFolder data;
        const auto settings = data.path() / "window.json";
        if (c.fileText) std::ofstream(settings) << c.fileText;
        const auto shot = data.path() / "shot.png";
        // Unlike `shoot`, this passes no size, as flags would hide what the settings file says.
        std::vector<std::string> args = {"--scene",     "RenderTest", "--screenshot",
                                         shot.string(), "--frames",   "1"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const RunResult run = RunTestbed(args, data.path(), kNoLeakCheck);
        ASSERT_EQ(run.status, 0) << run.err;
        const engine::RgbaImage image = ReadShot(shot);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Records only whether the message appears, as 0 or 1; repeats are caught below.
        const std::size_t reports = run.err.find("window settings") == std::string::npos ? 0 : 1;
        EXPECT_EQ(reports, c.reported ? 1u : 0u) << run.err;
        if (c.reported) {
            // The first match from the front and the first from the back are at the same place
            // only if there is a single one.
            EXPECT_EQ(run.err.find("window settings"), run.err.rfind("window settings"))
                << "said once: " << run.err;
            std::ifstream kept(settings);
            std::stringstream text;
            text << kept.rdbuf();
            EXPECT_EQ(text.str(), c.fileText) << "a bad settings file is left for the player to mend";
        }
        // Holds for every case, including the first, where the program has to create the file
        // itself.
        EXPECT_TRUE(std::filesystem::exists(settings));
    }
}

TEST_F(Screenshot, FrameStatsArePrintedAtExit) {
    const RunResult run =
        RunTestbed({"--scene", "RenderBusy", "--frames", "20", "--frame-stats"}, folder.path(), kNoLeakCheck);
    ASSERT_EQ(run.status, 0) << run.err;
    // The count is one less than the 20 frames asked for. Times vary from run to run, so only the
    // labels around them are matched.
    EXPECT_NE(run.out.find("frame stats: 19 frames, p50 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ms, p99 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ms, worst "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("graphics quality high"), std::string::npos)
        << "the harness asks for high: " << run.out;
}

TEST_F(Screenshot, WithoutADisplayTheProgramSaysSoInsteadOfCrashing) {
    // Both variables are emptied for the child process alone; this process still needs a display
    // to get past SetUp.
    const RunResult run = RunTestbed({"--scene", "RenderTest", "--frames", "1"}, folder.path(),
                                     std::string(kNoLeakCheck) + " DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
}

} // namespace
} // namespace render_test
