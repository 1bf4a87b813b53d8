/*
 * Exercises the log's file side through real files in a temporary directory: the shape of a line,
 * the header that holds back earlier lines, the keeping of old runs, the size limit and the level
 * filter. Log is reached through static calls, so its open file and its stderr switch are shared
 * by the whole process, and the fixture resets them around each test. The usual order is open,
 * header, lines, close, after which the file is read back as text.
 */
#include "engine/core/log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

namespace {

class LogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel processes out of each
        // other's directories.
        dir_ = fs::temp_directory_path() / ("towline_log_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover directory of the same name would add old runs to the counts below, so it goes
        // first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        // The file is closed before its directory is removed, also after a failed ASSERT, since a
        // log left open would carry into the next test.
        Log::CloseFile();
        Log::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }

    fs::path file(const std::string& name = "towline.log") const { return dir_ / name; }
    static std::string read(const fs::path& path) {
        // A file that does not exist reads as "", the same as an empty one.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // One run: open, header, a line naming the run, close.
    void run(const std::string& name, const engine::LogFileSettings& settings = {}) {
        Log::OpenFile(file(), settings);
        Log::WriteRunHeader("run " + name);
        Log::Info("inside " + name);
        Log::CloseFile();
    }

    fs::path dir_;
};

TEST_F(LogFile, EachLineHasATimestampAndLevelInTheFileOnly) {
    engine::LogCapture capture;
    Log::OpenFile(file());
    Log::WriteRunHeader("towline test run");
    Log::Warning("the brakes are hot");
    Log::CloseFile();
    const std::string text = read(file());
    const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[(info|warning)\] .*)");
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string l; std::getline(lines, l);) {
        EXPECT_TRUE(std::regex_match(l, line)) << l;
        all.push_back(l);
    }
    ASSERT_EQ(all.size(), 2u) << text;
    EXPECT_NE(all[0].find("[info] towline test run"), std::string::npos);
    EXPECT_NE(all[1].find("[warning] the brakes are hot"), std::string::npos);
    ASSERT_EQ(capture.lines().size(), 1u); // the header is for the file
    EXPECT_EQ(capture.lines()[0].text, "the brakes are hot");
}

TEST_F(LogFile, LinesBeforeTheHeaderWaitForIt) {
    Log::OpenFile(file());
    Log::Info("read the configuration");
    EXPECT_EQ(read(file()), "");
    // Without the pause, a header stamped at the moment it is written could share the line's
    // millisecond, and the comparison of times would not notice.
    std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the window opening
    Log::WriteRunHeader("towline started");
    Log::CloseFile();
    const std::string text = read(file());
    EXPECT_LT(text.find("towline started"), text.find("read the configuration")) << text;
    // The header is stamped with the time the run began logging, so the times still run in order.
    const std::string headerTime = text.substr(0, 24), lineTime = text.substr(text.find('\n') + 1, 24);
    // The stamps have a fixed width, largest unit first, so comparing them as text compares the
    // times.
    EXPECT_LE(headerTime, lineTime) << text;
}

TEST_F(LogFile, ClosingWithoutAHeaderStillKeepsTheLines) {
    Log::OpenFile(file());
    Log::Error("the content is broken");
    Log::CloseFile();
    EXPECT_NE(read(file()).find("[error] the content is broken"), std::string::npos);
}

TEST_F(LogFile, KeepsTheLastFewRunsOnly) {
    // Each run pushes the earlier ones one number up: after seven, towline.log holds run 7, .1 run
    // 6 and .4 run 3, while runs 1 and 2 are gone.
    for (int n = 1; n <= 7; ++n)
        run(std::to_string(n), {.keptRuns = 4});
    EXPECT_NE(read(file()).find("inside 7"), std::string::npos);
    for (int back = 1; back <= 4; ++back)
        EXPECT_NE(
            read(file("towline.log." + std::to_string(back))).find("inside " + std::to_string(7 - back)),
            std::string::npos)
            << back;
    EXPECT_FALSE(fs::exists(file("towline.log.5")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 5);
}

TEST_F(LogFile, ALongRunGoesOnInAFreshFileOfBoundedSize) {
    Log::OpenFile(file(), {.keptRuns = 2, .sizeLimit = 2000});
    Log::WriteRunHeader("a chatty run");
    // A line takes about 80 bytes, so 200 of them come to some 16000, far more than the 6000 that
    // three files may hold; the oldest part has to be dropped.
    for (int n = 0; n < 200; ++n)
        Log::Info("line " + std::to_string(n) + std::string(40, '.'));
    Log::CloseFile();
    // file_size throws for a missing file, so this also shows that all three exist.
    for (const char* name : {"towline.log", "towline.log.1", "towline.log.2"})
        EXPECT_LE(fs::file_size(file(name)), 2000u) << name;
    EXPECT_FALSE(fs::exists(file("towline.log.3")));
    const std::string last = read(file());
    EXPECT_NE(last.find("its earlier lines are in towline.log.1"), std::string::npos);
    EXPECT_NE(last.find("line 199."), std::string::npos);
}

TEST_F(LogFile, DebugLinesReachTheFileOnlyAtDebugLevelWarningsAlways) {
    struct Case {
        LogLevel lowest;
        bool debug, info;
    };
    for (const Case c : {Case{LogLevel::debug, true, true}, Case{LogLevel::info, false, true},
                         Case{LogLevel::warning, false, false}, Case{LogLevel::error, false, false}}) {
        engine::LogCapture capture;
        // Each round opens the same path again and relies on getting a fresh file; otherwise
        // "scene loaded" from the info round would still be found in the warning round.
        Log::OpenFile(file(), {.lowest = c.lowest});
        Log::WriteRunHeader("header");
        Log::Debug("primary ad network: banner loaded");
        Log::Info("scene loaded");
        Log::Warning("no translation");
        Log::Error("cannot save");
        Log::CloseFile();
        const std::string text = read(file());
        const std::string level = engine::LogLevelName(c.lowest);
        EXPECT_EQ(text.find("banner loaded") != std::string::npos, c.debug) << level;
        EXPECT_EQ(text.find("scene loaded") != std::string::npos, c.info) << level;
        EXPECT_NE(text.find("no translation"), std::string::npos) << level;
        EXPECT_NE(text.find("cannot save"), std::string::npos) << level;
        EXPECT_EQ(capture.lines().size(), 4u) << level; // the console and tests get every line
    }
}

} // namespace
