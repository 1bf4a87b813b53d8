#pragma once

#include "engine/render/png_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Pictures drawn by the real program (or a testbed built from it) in a 1280 x 720 window from console
// scripts, and the colour checks the screenshot tests make on them.
namespace test_support {

// `s` as one word for the shell.
std::string ShellQuoted(const std::string& s);
// The whole text of `file`, empty when it cannot be read.
std::string TextOf(const std::filesystem::path& file);

struct Colour {
    float r = 0, g = 0, b = 0; // 0..1
    float brightness() const { return (r + g + b) / 3.0f; }
};

// The colour at (x, y), rows from the top; points outside the picture take its nearest edge.
Colour ColourAt(const engine::RgbaImage& image, int x, int y);
bool Near(Colour c, Colour expected, float tolerance);

// The share of the pixels in the box [x0, x1) x [y0, y1) that pass `test`, looking at every `step`-th
// row and column.
template <class Test>
float Share(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Test test, int step = 1) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step, ++all)
            hits += test(ColourAt(image, x, y)) ? 1 : 0;
    return all ? float(hits) / float(all) : 0.0f;
}
// The share of those pixels within `tolerance` of `colour` on every channel.
float ShareNear(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Colour colour,
                float tolerance);

// A test that runs `program` in a window, in a data folder of its own that is removed afterwards. It is
// skipped where there is no display (the tests run under xvfb-run).
class WindowRun : public ::testing::Test {
  protected:
    explicit WindowRun(std::string program) : program_(std::move(program)) {}
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return folder_; }
    // Runs the program on `script`; its output goes to folder()/"out". Returns the exit status.
    int Run(const std::string& script);
    // The picture the program wrote to folder()/`name`.
    engine::RgbaImage Shot(const std::string& name);
    // Runs `script`, then "screenshot NAME" and one frame to draw it, and returns that picture. The run
    // must succeed.
    engine::RgbaImage Shoot(const std::string& script, const std::string& name = "shot.png");

  private:
    std::string program_;
    std::filesystem::path folder_;
};

} // namespace test_support
