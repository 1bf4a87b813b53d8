/*
 * Checks ApplyEase for each curve in one table, so a curve added to the table goes through all the
 * tests. Together they pin down the exact ends, the value halfway, the absence of jumps, which
 * curves leave the 0 to 1 range, and the clamping of progress outside it.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // Expected result at progress 0.5. InQuad gives 0.5 * 0.5 = 0.25, and an Out curve mirrors its
    // In curve: OutBack is 1 + 0.0876975.
    float atHalf;
};

// The value halfway through pins each curve's formula down.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InSine, "InSine", 1.0f - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
};

TEST(Ease, EveryCurveStartsAndEndsExactlyAndHasItsShapeHalfway) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, without tolerance, so that an eased value can land precisely on its
        // start and end.
        EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(Ease, EveryCurveIsContinuous) {
    // A piecewise curve with a wrong half jumps somewhere; a small step must give a small change.
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // A step of 0.001 may change the result by 0.01, which allows slopes up to 10 but not a
        // jump between halves.
        for (float t = 0.0f; t < 1.0f; t += 0.001f)
            EXPECT_NEAR(ApplyEase(c.ease, t), ApplyEase(c.ease, t + 0.001f), 0.01f) << "at t = " << t;
    }
}

TEST(Ease, BackCurvesOvershootTheOtherCurvesStayInRange) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        float lowest = 0.0f, highest = 0.0f;
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            lowest = std::min(lowest, ApplyEase(c.ease, t));
            highest = std::max(highest, ApplyEase(c.ease, t));
        }
        // InOutBack is in both lists, since it leaves the range at either end.
        const bool overshootsEnd = c.ease == Ease::OutBack || c.ease == Ease::InOutBack;
        const bool undershootsStart = c.ease == Ease::InBack || c.ease == Ease::InOutBack;
        EXPECT_EQ(highest > 1.0f, overshootsEnd);
        EXPECT_EQ(lowest < 0.0f, undershootsStart);
    }
}

TEST(Ease, ProgressOutsideTheRangeIsClampedToTheEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp can let it through; it has to come out as
        // the start.
        EXPECT_EQ(ApplyEase(c.ease, nan), 0.0f);
    }
}

} // namespace
} // namespace engine
