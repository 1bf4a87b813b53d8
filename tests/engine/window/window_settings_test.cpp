/*
 * Checks how window settings are loaded, saved and refused, and how a quality request becomes the
 * level drawn. The file tests each work in a temporary folder of their own and call
 * LoadWindowSettings, which gives back the settings with a warning that is empty on success. A
 * missing file is created with the defaults, a good one is used, and a bad or unreadable one
 * yields the defaults and is left as it was.
 */
#include "engine/window/window_settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace engine {
namespace {

class WindowSettingsFile : public ::testing::Test {
  protected:
    // The random suffix keeps test processes running at the same time out of each other's folders.
    WindowSettingsFile()
        : folder(std::filesystem::temp_directory_path() /
                 ("towline-window-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder);
    }
    ~WindowSettingsFile() override { std::filesystem::remove_all(folder); }
    std::string contents() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = folder / kWindowSettingsFile;
};

TEST_F(WindowSettingsFile, AMissingFileGivesTheDefaultsAndIsCreatedWithThem) {
    const auto [s, problem] = LoadWindowSettings(file);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.quality, GraphicsQuality::automatic);
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto [again, againProblem] = LoadWindowSettings(file);
    EXPECT_EQ(againProblem, "") << "the file written reads back";
    EXPECT_EQ(again.width, 1280);
}

TEST_F(WindowSettingsFile, AFirstStartWritesTheDefaultsIntoAFolderNotMadeYet) {
    // Still inside folder, so the destructor removes the extra level too.
    file = folder / "settings" / kWindowSettingsFile;
    EXPECT_EQ(LoadWindowSettings(file).warning, "");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(WindowSettingsFile, SavedSettingsReadBack) {
    WindowSettings s;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    s.quality = GraphicsQuality::high;
    s.vsync = false;
    s.textSize = 150;
    EXPECT_TRUE(SaveWindowSettings(file, s).ok());
    const auto [read, problem] = LoadWindowSettings(file);
    EXPECT_EQ(read, s);
    EXPECT_EQ(problem, "");
}

TEST_F(WindowSettingsFile, AGoodFileIsUsed) {
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the load. The keys vsync and textSize are left out, and that brings no warning.
    std::ofstream(file) << R"({ "width": 1920, "height": 1080, "fullscreen": true, "quality": "low" })";
    const auto [s, problem] = LoadWindowSettings(file);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.quality, GraphicsQuality::low);
}

TEST_F(WindowSettingsFile, ABadFileIsReportedInOneLineUsesTheDefaultsAndStaysAsItWas) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is matched as a part of the message, which lets a case leave out details such as
    // the column.
    const Case cases[] = {
        {"{ \"width\": 1920, ", "line 1, column"},
        {"[1920, 1080]", "expected a JSON object"},
        {"{ \"width\": \"wide\" }", "\"width\" must be a whole number"},
        {"{ \"height\": 10 }", "\"height\" must be between 320 and 16384"},
        {"{ \"width\": 1024.5 }", "\"width\" must be a whole number"},
        {"{ \"fullscreen\": 1 }", "\"fullscreen\" must be true or false"},
        {"{ \"width\": 1920, \"vsinc\": true }", "unknown key \"vsinc\""},
        {"{ \"vsync\": \"on\" }", "\"vsync\" must be true or false"},
        {"{ \"textSize\": 120 }", "\"textSize\" must be 100, 125 or 150"},
        {"{ \"quality\": \"ultra\" }", "\"quality\" must be \"auto\", \"high\" or \"low\""},
        {"{ \"quality\": 2 }", "\"quality\" must be"},
        {"", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file, std::ios::trunc) << c.text;
        const auto [s, problem] = LoadWindowSettings(file);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_NE(problem.find(file.string()), std::string::npos) << "names the file";
        EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
        // Two cases carry a valid width of 1920 next to the error, so this catches a loader that
        // keeps what it read before failing.
        EXPECT_EQ(s.width, 1280) << "nothing of a bad file is used";
        EXPECT_FALSE(s.fullscreen);
        // Unlike a missing file, a bad one must not be replaced by the defaults, or the user's
        // text would be lost.
        EXPECT_EQ(contents(), c.text);
    }
}

TEST(GraphicsQualityChoice, AutoLeavesShadowsOutOnlyForASoftwareRasteriserOnFewCpus) {
    struct Case {
        GraphicsQuality requested;
        const char* renderer;
        int cpus;
        GraphicsQuality drawn;
    };
    const char* llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 (Core Profile) Mesa 22.3.6";
    const char* gpu = "AMD Radeon RX 6600 (radeonsi, navi23), OpenGL 4.6 (Core Profile) Mesa 22.3.6";
    // For automatic, the limit lies between 7 and 8 CPUs and matters only with a software
    // renderer: the graphics card gets high with just 2. An explicit request wins either way.
    const Case cases[] = {
        {GraphicsQuality::automatic, llvmpipe, 2, GraphicsQuality::low},
        {GraphicsQuality::automatic, llvmpipe, 7, GraphicsQuality::low},
        {GraphicsQuality::automatic, llvmpipe, 8, GraphicsQuality::high},
        {GraphicsQuality::automatic, "softpipe, OpenGL 3.3", 4, GraphicsQuality::low},
        {GraphicsQuality::automatic, gpu, 2, GraphicsQuality::high},
        {GraphicsQuality::high, llvmpipe, 2, GraphicsQuality::high},
        {GraphicsQuality::low, gpu, 16, GraphicsQuality::low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.requested)) + " on " + c.renderer + ", " + std::to_string(c.cpus));
        EXPECT_EQ(ResolveGraphicsQuality(c.requested, c.renderer, c.cpus), c.drawn);
    }
    for (const char* name : {"auto", "high", "low"})
        EXPECT_STREQ(NameOf(*ParseGraphicsQuality(name)), name);
    // Names are case-sensitive, so this gives no value.
    EXPECT_FALSE(ParseGraphicsQuality("High"));
}

TEST_F(WindowSettingsFile, AnUnreadableFileIsReportedAndLeftAlone) {
    // The path exists but cannot be read as a file, which must lead to a warning and not to the
    // defaults being written there.
    std::filesystem::create_directory(file); // a folder where the file should be
    const auto [s, problem] = LoadWindowSettings(file);
    EXPECT_NE(problem.find("cannot read"), std::string::npos) << problem;
    EXPECT_EQ(s.height, 720);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

} // namespace
} // namespace engine
