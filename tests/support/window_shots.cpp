/*
 * Runs a program on a console script through the shell, then reads back the pictures it wrote so
 * tests can check their colours. SetUp makes a randomly named temporary folder that holds the
 * script, the program's data, its output and its screenshots, and TearDown removes it. Shoot ties
 * the steps together by calling Run and then Shot.
 */
#include "tests/support/window_shots.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace test_support {

std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the word, adds an
    // escaped quote and reopens: it's becomes 'it'\''s'.
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Colour ColourAt(const engine::RgbaImage& image, int x, int y) {
    // Pixels are packed with red in the top byte, so 0xFF800000 gives red 1, green about 0.5 and
    // blue 0.
    const std::uint32_t c = image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return {float(c >> 24 & 255) / 255.0f, float(c >> 16 & 255) / 255.0f, float(c >> 8 & 255) / 255.0f};
}

bool Near(Colour c, Colour expected, float tolerance) {
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}

float ShareNear(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Colour colour,
                float tolerance) {
    return Share(image, x0, y0, x1, y1, [&](Colour c) { return Near(c, colour, tolerance); });
}

void WindowRun::SetUp() {
    const char* display = std::getenv("DISPLAY");
    // Skipping returns before folder_ is set, which is why TearDown checks for an empty path.
    if (!display || !*display) GTEST_SKIP() << "no display: these tests run under xvfb-run";
    folder_ =
        std::filesystem::temp_directory_path() / ("towline-window-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
}

void WindowRun::TearDown() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

// Mesa's software driver keeps allocations past the leak check, so the windowed program runs without it.
int WindowRun::Run(const std::string& script) {
    const auto file = folder_ / "script.console";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(file) << script;
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + ShellQuoted(program_) +
                                " --width 1280 --height 720 --quality high" + " --data-dir " +
                                ShellQuoted(folder_.string()) + " --script " + ShellQuoted(file.string()) +
                                " >" + ShellQuoted((folder_ / "out").string()) + " 2>&1";
    const int raw = std::system(command.c_str());
    // -1 stands for a shell that could not be started or did not exit normally.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

engine::RgbaImage WindowRun::Shot(const std::string& name) {
    const auto read = engine::ReadPng(folder_ / name);
    // A failed read marks the test failed but carries on, returning a default image.
    EXPECT_TRUE(read.ok()) << read.error();
    return read ? *read : engine::RgbaImage{};
}

engine::RgbaImage WindowRun::Shoot(const std::string& script, const std::string& name) {
    const int status = Run(script + "\nscreenshot " + (folder_ / name).string() + "\nframes 1\n");
    EXPECT_EQ(status, 0) << TextOf(folder_ / "out");
    return Shot(name);
}

} // namespace test_support
