/*
 * Checks how player settings are parsed from JSON, written back, and kept in a file by Settings.
 * The parser takes each good value, and for a bad one keeps the default and adds a problem that
 * names the key. Settings holds one state for the whole process: Load fills it, Change writes it
 * to the loaded file and tells listeners, and Reset clears it, which lets a test act out a second
 * run.
 */
#include "engine/settings/settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using engine::PlayerSettings;

PlayerSettings parse(const std::string& text, std::vector<std::string>& problems) {
    return engine::ParsePlayerSettings(text, problems);
}

TEST(PlayerSettings, EveryFieldReadsBackAsWritten) {
    // Each value lies within the range the parser accepts, such as 0.25 to 2 for the steering, so
    // none is turned back into a default on the way in.
    PlayerSettings s;
    s.masterVolume = 0.5f;
    s.effectsVolume = 0.25f;
    s.vehicleVolume = 0;
    s.rumble = false;
    s.steeringSensitivity = 1.5f;
    s.minimapMode = engine::MinimapMode::northUp;
    s.minimapZoom = 2;
    s.cameras = {{"truck", "far"}, {"car", "overhead"}};
    std::vector<std::string> problems;
    EXPECT_EQ(parse(engine::ToJson(s), problems), s);
    EXPECT_TRUE(problems.empty());
}

// Each bad or unknown key is named and keeps its default; the good ones beside it are used.
TEST(PlayerSettings, ABadValueKeepsItsDefaultAndIsNamed) {
    struct Case {
        std::string text;
        std::string problem; // part of the one problem reported; empty: none
    };
    const Case cases[] = {
        {R"({})", ""},
        {R"({"masterVolume": 1.5})", "\"masterVolume\" must be a number from 0 to 1"},
        {R"({"effectsVolume": "loud"})", "\"effectsVolume\" must be a number from 0 to 1"},
        {R"({"rumble": 1})", "\"rumble\" must be true or false"},
        {R"({"steeringSensitivity": 0.1})", "\"steeringSensitivity\" must be a number from 0.25 to 2"},
        {R"({"minimapMode": "south"})", "\"minimapMode\" must be \"heading\" or \"north\""},
        {R"({"minimapZoom": 4})", "\"minimapZoom\" must be a number from 0.5 to 2"},
        {R"({"cameras": {"truck": 3}})", "\"cameras.truck\" must be the name of a view"},
        {R"({"cameras": []})", "\"cameras\" must be an object"},
        {R"({"volume": 1})", "\"volume\" is not a setting"},
        {R"([1, 2])", "every setting has its default"},
        {R"({"masterVolume": )", "line 1, column 18"},
    };
    // Each text holds at most one fault, so the result must equal the defaults in full and name
    // one problem. In the last case the value is missing: the closing brace, where a value should
    // start, is the 18th character.
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const PlayerSettings s = parse(c.text, problems);
        EXPECT_EQ(s, PlayerSettings{}) << c.text;
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.text;
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.text;
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
    std::vector<std::string> problems;
    const PlayerSettings s = parse(R"({"masterVolume": 7, "vehicleVolume": 0.5, "rumble": false})", problems);
    EXPECT_EQ(problems.size(), 1u);
    // 7 is outside 0 to 1, so the default of 1 stays, while the two good values after it are still
    // used.
    EXPECT_EQ(s.masterVolume, 1.0f);
    EXPECT_EQ(s.vehicleVolume, 0.5f);
    EXPECT_FALSE(s.rumble);
}

// Settings is shared by the whole process, so it is reset both before and after each test. The
// process id in the folder name keeps test programs running at once apart.
class SettingsFile : public ::testing::Test {
  protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("towline-settings-" + std::to_string(getpid()));
    std::filesystem::path file = folder / "settings.json";
    void SetUp() override {
        engine::Settings::Reset();
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        engine::Settings::Reset();
        std::filesystem::remove_all(folder);
    }
    // Reads the raw bytes, so a test can tell that the file itself was left untouched.
    std::string text() const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SettingsFile, AChangeIsWrittenAtOnceAndReadByTheNextRun) {
    EXPECT_TRUE(engine::Settings::Load(file).empty());
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the player changes something";
    int heard = 0;
    // Adds 1 only when called with the new volume. The second Change sets the same value, so the
    // count stays at 1.
    engine::Settings::AddListener([&](const PlayerSettings& s) { heard += s.masterVolume == 0.3f; });
    engine::Settings::Change([](PlayerSettings& s) { s.masterVolume = 0.3f; });
    engine::Settings::Change([](PlayerSettings& s) { s.masterVolume = 0.3f; }); // no change: no call
    EXPECT_EQ(heard, 1);
    // Forgets the state in memory, so the 0.3 found below can only come from the file.
    engine::Settings::Reset();
    EXPECT_TRUE(engine::Settings::Load(file).empty());
    EXPECT_EQ(engine::Settings::current().masterVolume, 0.3f);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.new"));
}

TEST_F(SettingsFile, ABadFileIsReportedWithItsNameAndLeftAsItIsUntilAChange) {
    std::ofstream(file) << R"({"masterVolume": "half", "rumble": false})";
    const auto problems = engine::Settings::Load(file);
    ASSERT_EQ(problems.size(), 1u);
    // A search from the end limited to position 0 matches only at the start, so the message has to
    // begin with the file's path and then the key.
    EXPECT_EQ(problems[0].rfind(file.string() + ": \"masterVolume\"", 0), 0u) << problems[0];
    EXPECT_FALSE(engine::Settings::current().rumble);
    EXPECT_EQ(text(), R"({"masterVolume": "half", "rumble": false})");
    // A folder where the file should be reads as defaults with a problem.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    // Loaded without a reset in between, so this also shows that nothing from the earlier load
    // remains.
    EXPECT_EQ(engine::Settings::Load(file).size(), 1u);
    EXPECT_EQ(engine::Settings::current(), PlayerSettings{});
}

} // namespace
