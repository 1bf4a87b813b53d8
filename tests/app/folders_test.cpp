/*
 * Checks where the program keeps its settings, data and state: the defaults taken from the
 * environment, the single folder named on the command line, and the move of files out of a
 * one-folder layout. The first two compare only the returned paths, while the move tests work on
 * real files in temporary folders. Changes to the environment are undone after each case.
 */
#include "app/folders.h"
#include "app/options.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test, restoring them after.
class Environment {
  public:
    // A null value unsets the variable, which is how a case says that it is absent.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv returned; nullopt records a variable that was unset.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Environment() {
        // Goes backwards, so a variable set twice ends with the value it had before the first Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->second ? ::setenv(it->first.c_str(), it->second->c_str(), 1) : ::unsetenv(it->first.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Folders, FollowTheXdgVariablesElseTheirPlacesUnderHome) {
    struct Case {
        const char *config, *data, *state;
        Folders expected;
    };
    const Case cases[] = {
        {nullptr,
         nullptr,
         nullptr,
         {"/home/p/.config/towline", "/home/p/.local/share/towline", "/home/p/.local/state/towline"}},
        {"/x/conf", "/x/data", "/x/state", {"/x/conf/towline", "/x/data/towline", "/x/state/towline"}},
        // A relative or empty value is not a place: the default under home holds.
        {"relative",
         "",
         nullptr,
         {"/home/p/.config/towline", "/home/p/.local/share/towline", "/home/p/.local/state/towline"}},
    };
    for (const Case& c : cases) {
        // Lives for one case only, so the variables are back in place before the next case begins.
        Environment env;
        env.Set("HOME", "/home/p");
        env.Set("XDG_CONFIG_HOME", c.config);
        env.Set("XDG_DATA_HOME", c.data);
        env.Set("XDG_STATE_HOME", c.state);
        const Folders f = DefaultFolders();
        EXPECT_EQ(f.settings, c.expected.settings);
        EXPECT_EQ(f.data, c.expected.data);
        EXPECT_EQ(f.state, c.expected.state);
    }
}

TEST(Folders, DataDirKeepsEverythingInOneFolder) {
    std::vector<std::string> args = {"towline", "--headless", "--data-dir", "/tmp/one"};
    // These pointers lead into the strings of args, which must stay unchanged while argv is used.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    const auto options = ParseOptions(int(argv.size()), argv.data());
    // Stops the test on a parse error, before the options are read below.
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_EQ(options->folders.settings, "/tmp/one");
    EXPECT_EQ(options->folders.data, "/tmp/one");
    EXPECT_EQ(options->folders.state, "/tmp/one");
}

// Gives each test its own config, data and state folders, created empty beforehand and deleted
// afterwards.
class OneFolderLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart; remove_all clears leftovers
        // should the same name come up again.
        root_ = fs::temp_directory_path() / ("towline_folders_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        folders_ = {root_ / "config", root_ / "data", root_ / "state"};
        for (const fs::path& f : {folders_.settings, folders_.data, folders_.state})
            fs::create_directories(f);
    }
    void TearDown() override { fs::remove_all(root_); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // anything reads it.
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path root_;
    Folders folders_;
};

TEST_F(OneFolderLayout, SettingsAndTheLogMoveToTheirFoldersOnceProgressStays) {
    write(folders_.data / "window.json", R"({"width": 1600})");
    write(folders_.data / "controls.json", "{}");
    write(folders_.data / "towline.log", "[info] an old run\n");
    write(folders_.data / "prefs.db", "progress");
    const auto lines = MoveFromOneFolderLayout(folders_);
    EXPECT_EQ(read(folders_.settings / "window.json"), R"({"width": 1600})");
    EXPECT_EQ(read(folders_.settings / "controls.json"), "{}");
    EXPECT_EQ(read(folders_.state / "towline.log"), "[info] an old run\n");
    EXPECT_EQ(read(folders_.data / "prefs.db"), "progress");
    for (const char* moved : {"window.json", "controls.json", "towline.log"})
        EXPECT_FALSE(fs::exists(folders_.data / moved)) << moved;
    // One line for each moved file and none for prefs.db; the count is asserted because the lines
    // are indexed next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::info);
    EXPECT_EQ(lines[0].text, "moved " + (folders_.data / "window.json").string() +
                                 " to the settings folder, " + (folders_.settings / "window.json").string());
    EXPECT_TRUE(MoveFromOneFolderLayout(folders_).empty()); // once
}

// With the same file in both folders, neither is touched, and the single line reported is at debug
// level, not info.
TEST_F(OneFolderLayout, ASettingsFileAlreadyInItsFolderIsNotOverwritten) {
    write(folders_.data / "settings.json", "old");
    write(folders_.settings / "settings.json", "new");
    const auto lines = MoveFromOneFolderLayout(folders_);
    EXPECT_EQ(read(folders_.settings / "settings.json"), "new");
    EXPECT_EQ(read(folders_.data / "settings.json"), "old");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::debug);
}

// Here source and destination are the same path, so the file has to survive and no line may be
// reported.
TEST_F(OneFolderLayout, NothingMovesWhenEverythingIsInOneFolder) {
    write(folders_.data / "window.json", "{}");
    EXPECT_TRUE(MoveFromOneFolderLayout(OneFolder(folders_.data)).empty());
    EXPECT_TRUE(fs::exists(folders_.data / "window.json"));
}

} // namespace
