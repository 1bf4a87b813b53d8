/*
 * Checks the shapes partly filled images are cut to: a rectangle for a linear fill, a triangle fan
 * for a radial one. Linear results are compared as whole rectangles. Fans are judged by their area
 * and by where their outer points lie, which leaves the number of points free.
 */
#include "engine/ui_draw/fill_geometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Adds up the triangles between the first point and each neighbouring pair; the absolute value
// lets either winding count, and fewer than three points give 0.
float fanArea(const std::vector<glm::vec2>& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

// Skips the first point, which the triangles share. The fan needs at least two points, as the sum
// is divided by the size less one.
glm::vec2 fanCentroidOfEdge(const std::vector<glm::vec2>& fan) {
    glm::vec2 sum{0.0f};
    for (std::size_t i = 1; i < fan.size(); ++i)
        sum += fan[i];
    return sum / float(fan.size() - 1);
}

const Rect kSquare{{100, 100}, {200, 200}}; // screen pixels, y down

TEST(LinearFill, ShowsTheShareFromItsOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        Rect expected;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {{100, 100}, {125, 200}}},
        {FillMethod::Horizontal, FillOrigin::Right, {{175, 100}, {200, 200}}},
        {FillMethod::Vertical, FillOrigin::Bottom, {{100, 175}, {200, 200}}}, // the bottom is the larger y
        {FillMethod::Vertical, FillOrigin::Top, {{100, 100}, {200, 125}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.method) * 10 + c.origin);
        EXPECT_EQ(LinearFillRect(kSquare, c.method, c.origin, 0.25f), c.expected);
    }
    EXPECT_EQ(LinearFillRect(kSquare, FillMethod::Horizontal, 0, 7.0f), kSquare) << "fill is clamped";
}

TEST(RadialFill, SweepsFromItsOriginInTheChosenDirection) {
    std::vector<glm::vec2> fan;
    // An eighth from the bottom, clockwise on screen: towards the lower-left corner.
    RadialFillFan(kSquare, FillOrigin::RadialBottom, true, 0.125f, false, fan);
    // The wedge is the triangle (150, 150), (150, 200), (100, 200): 50 * 50 / 2 = 1250.
    EXPECT_NEAR(fanArea(fan), 100 * 100 / 8.0f, 1.0f);
    const glm::vec2 edge = fanCentroidOfEdge(fan);
    EXPECT_LT(edge.x, 150);
    EXPECT_GT(edge.y, 150);
    // Anticlockwise it goes towards the lower-right.
    RadialFillFan(kSquare, FillOrigin::RadialBottom, false, 0.125f, false, fan);
    EXPECT_GT(fanCentroidOfEdge(fan).x, 150);
    // From the top, a quarter clockwise covers the upper-right quarter exactly (corner included).
    RadialFillFan(kSquare, FillOrigin::RadialTop, true, 0.25f, false, fan);
    EXPECT_NEAR(fanArea(fan), 2500.0f, 1.0f);
    // Without the corner point the fan would be one triangle of 1250, half of the quarter.
    EXPECT_NE(std::find(fan.begin(), fan.end(), glm::vec2(200, 100)), fan.end());
}

TEST(RadialFill, FullAndEmptyAndRound) {
    std::vector<glm::vec2> fan;
    RadialFillFan(kSquare, FillOrigin::RadialLeft, true, 1.0f, false, fan);
    EXPECT_NEAR(fanArea(fan), 10000.0f, 1.0f);
    RadialFillFan(kSquare, FillOrigin::RadialLeft, true, 0.0f, false, fan);
    // The fan still held the full square, so this also shows that old points are cleared.
    EXPECT_TRUE(fan.empty());
    RadialFillFan(kSquare, FillOrigin::RadialLeft, true, 0.5f, true, fan);
    EXPECT_NEAR(fanArea(fan), 0.5f * 3.14159f * 50 * 50, 30.0f) << "half a disc";
}

} // namespace
} // namespace engine
