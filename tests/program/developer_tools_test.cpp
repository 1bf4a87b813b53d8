// The hangar's developer buttons ("Start Cinematic" at the top left, "Orbit" at the bottom left) are
// drawn only with --developer; the player's hangar has its own FLY-BY and ORBIT buttons.
#include "tests/program/program_run.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using test_support::ColourAt;

struct DeveloperTools : program_test::ProgramRun {
    engine::RgbaImage Hangar(const std::string& name, const std::string& arguments) {
        const auto file = folder() / name;
        const program_test::Output run = RunProgram(
            "load AircraftShowcase\nseconds 1\nscreenshot " + file.string() + "\nframes 1\n", "", arguments);
        EXPECT_EQ(run.status, 0) << run.text;
        return Shot(name);
    }
};

// How far two pictures differ in the box, on average over the channels.
float Difference(const engine::RgbaImage& a, const engine::RgbaImage& b, int x0, int y0, int x1, int y1) {
    float sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const auto p = ColourAt(a, x, y), q = ColourAt(b, x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3;
        }
    return n ? sum / float(n) : 0;
}

TEST_F(DeveloperTools, TheHangarsDebugButtonsShowOnlyWithTheDeveloperOption) {
    const engine::RgbaImage player = Hangar("player.png", ""),
                            developer = Hangar("developer.png", "--developer");
    ASSERT_EQ(player.width, 1280);
    ASSERT_EQ(developer.width, 1280);
    EXPECT_GT(Difference(player, developer, 20, 80, 220, 105), 0.1f) << "Start Cinematic";
    EXPECT_GT(Difference(player, developer, 20, 610, 120, 635), 0.1f) << "Orbit";
    EXPECT_LT(Difference(player, developer, 300, 150, 600, 250), 0.02f) << "the rest is the same";
}

} // namespace
