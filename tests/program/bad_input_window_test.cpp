// Bad input as the player of the window program meets it: content that cannot be read stops the game
// on a screen that says why, and a bad settings file is reported once, cut to a readable length.
#include "engine/geometry/palette.h"
#include "tests/program/program_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using program_test::Output;
using test_support::ColourAt;
using test_support::Near;
using test_support::ShellQuoted;
using test_support::TextOf;

// The search resumes one character after the start of each match, so overlapping matches count
// too: "aa" occurs twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class BadInputWindow : public program_test::ProgramRun {};

TEST_F(BadInputWindow, BrokenContentStopsTheGameOnAScreenThatSaysWhy) {
    const auto content = folder() / "content";
    std::filesystem::copy(TOWLINE_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::string missions = TextOf(content / "missions.json");
    // 15 is the length of the text searched for. If missions.json no longer holds it, find returns
    // npos and replace throws, so the test cannot go on with unbroken content. 1e400 is
    // well-formed JSON but lies beyond the largest double, about 1.8e308.
    missions.replace(missions.find("[140, 0, 40, 0]"), 15, "[1e400, 0, 40, 0]");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the program starts.
    std::ofstream(content / "missions.json", std::ios::trunc) << missions;

    const auto shot = folder() / "cannot-start.png";
    const Output run = RunProgram(
        "", "", "--content " + ShellQuoted(content.string()) + " --screenshot " + ShellQuoted(shot.string()));
    EXPECT_EQ(run.status, 2) << run.text;
    EXPECT_EQ(Occurrences(run.text, "number 1e400 is too large"), 1u) << run.text;
    EXPECT_NE(run.text.find("missions.json: line 3, column 22: number 1e400 is too large"), std::string::npos)
        << run.text;

    const auto read = engine::ReadPng(shot);
    // Stops here on failure, because the image is dereferenced next.
    ASSERT_TRUE(read.ok()) << read.error() << "\n" << run.text;
    const engine::RgbaImage& image = *read;
    const glm::vec4 navy = engine::palette::kNavy, accent = engine::palette::kAccent;
    EXPECT_TRUE(Near(ColourAt(image, 40, 40), {navy.r, navy.g, navy.b}, 0.03f)) << "the screen's ground";
    EXPECT_TRUE(Near(ColourAt(image, 1000, 440), {0.10f, 0.135f, 0.21f}, 0.04f)) << "the dialog's panel";
    const float heading = test_support::Share(image, 190, 260, 700, 330, [&](test_support::Colour c) {
        return Near(c, {accent.r, accent.g, accent.b}, 0.1f);
    });
    EXPECT_GT(heading, 0.08f) << "the heading in the accent colour";
}

TEST_F(BadInputWindow, ABadSettingsFileIsReportedOnceAndCut) {
    // The key name is 1 << 20 = 1,048,576 letters long. Printed whole it would break the 6000
    // limit below; the failure messages take only the first 4000 characters for the same reason.
    std::ofstream(folder() / "controls.json")
        << R"({"axes": {"Lift": {"positive": [")" << std::string(1 << 20, 'Q') << R"("]}}})";
    // The comma after 800 is column 14, so the error is expected at the closing brace in column
    // 15.
    std::ofstream(folder() / "window.json") << R"({"width": 800,})";
    const Output run = RunProgram("frames 1\n");
    EXPECT_EQ(run.status, 0) << run.text.substr(0, 4000);
    EXPECT_EQ(Occurrences(run.text, "is not a key name"), 1u) << run.text.substr(0, 4000);
    EXPECT_EQ(Occurrences(run.text, "window.json: line 1, column 15"), 1u) << run.text.substr(0, 4000);
    EXPECT_LT(run.text.size(), 6000u) << "the long name is cut: " << run.text.substr(0, 4000);
}

} // namespace
