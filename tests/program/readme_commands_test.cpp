// The README's commands, run as written: every `make` target it names exists, and `make play` starts
// the program that the build makes and draws the game in its window.
#include "tests/program/program_run.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using program_test::Capture;
using program_test::Output;
using test_support::ShellQuoted;
using test_support::TextOf;

const std::filesystem::path kSource = TOWLINE_SOURCE_DIR;
const std::filesystem::path kBuild = TOWLINE_BUILD_DIR;

// What `make TARGET VARIABLES...` would run, without running it.
Output DryRun(const std::string& target, const std::string& variables = "") {
    return Capture("make --no-print-directory -s -n -C " + ShellQuoted(kSource.string()) + " " + target +
                   " " + variables);
}

std::string LastLine(const std::string& text) {
    std::string line, last;
    for (char c : text) {
        if (c != '\n') {
            line += c;
        } else if (!line.empty()) {
            last = std::exchange(line, {});
        }
    }
    return line.empty() ? last : line;
}

TEST(ReadmeCommands, EveryMakeCommandOfTheReadmeIsAMakefileTarget) {
    const std::string readme = TextOf(kSource / "README.md");
    ASSERT_FALSE(readme.empty());
    std::set<std::string> targets;
    const std::regex command(R"((?:^|[`\s])make ([a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), command); it != std::sregex_iterator();
         ++it)
        targets.insert((*it)[1]);
    EXPECT_TRUE(targets.count("play") && targets.count("test")) << "the README's two commands were not found";
    for (const std::string& target : targets) {
        const Output run = DryRun(target);
        EXPECT_EQ(run.status, 0) << "make " << target << ":\n" << run.text;
    }
}

// The programs the Makefile runs are the ones the build makes.
TEST(ReadmeCommands, PlayAndBenchRunTheProgramTheBuildMakes) {
    const Output play = DryRun("play", "BUILD_DIR=" + ShellQuoted(kBuild.string()) + " ARGS=--help");
    ASSERT_EQ(play.status, 0) << play.text;
    EXPECT_EQ(LastLine(play.text), (kBuild / "app/towline").string() + " --help");
    const Output bench = DryRun("bench", "BENCH_DIR=" + ShellQuoted(kBuild.string()));
    ASSERT_EQ(bench.status, 0) << bench.text;
    EXPECT_TRUE(LastLine(bench.text).ends_with("bash bench/run_all.sh " + kBuild.string())) << bench.text;
    const Output report = DryRun("bench-report", "BENCH_DIR=" + ShellQuoted(kBuild.string()));
    ASSERT_EQ(report.status, 0) << report.text;
    EXPECT_EQ(LastLine(report.text), "python3 bench/report.py " + (kBuild / "results").string() + " README.md");
    EXPECT_TRUE(std::filesystem::exists(kBuild / "app/towline"));
    EXPECT_EQ(std::filesystem::path(TOWLINE_BINARY), kBuild / "app/towline");
}

class MakePlay : public test_support::WindowRun {
  protected:
    MakePlay() : WindowRun(TOWLINE_BINARY) {}
};

// `make play ARGS=...` runs the line below after building; it is run here exactly as make would.
TEST_F(MakePlay, StartsTheGameAndDrawsTheMenu) {
    const auto shot = folder() / "play.png";
    const std::string args =
        "--data-dir " + folder().string() + " --frames 200 --screenshot " + shot.string();
    const Output play =
        DryRun("play", "BUILD_DIR=" + ShellQuoted(kBuild.string()) + " ARGS=" + ShellQuoted(args));
    ASSERT_EQ(play.status, 0) << play.text;
    const std::string line = LastLine(play.text);
    const Output run =
        Capture("cd " + ShellQuoted(kSource.string()) + " && ASAN_OPTIONS=detect_leaks=0 " + line);
    ASSERT_EQ(run.status, 0) << line << "\n" << run.text;
    const engine::RgbaImage image = Shot("play.png");
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // Seven seconds in, the start-up scene has handed over to the menu: a lit, many-coloured picture,
    // not the black of a window that draws nothing.
    const float lit = test_support::Share(
        image, 0, 0, image.width, image.height, [](test_support::Colour c) { return c.brightness() > 0.2f; },
        4);
    EXPECT_GT(lit, 0.5f);
    std::set<int> colours;
    for (int y = 0; y < image.height; y += 16)
        for (int x = 0; x < image.width; x += 16) {
            const auto c = test_support::ColourAt(image, x, y);
            colours.insert(int(c.r * 7) * 64 + int(c.g * 7) * 8 + int(c.b * 7));
        }
    EXPECT_GT(colours.size(), 12u);
}

} // namespace
