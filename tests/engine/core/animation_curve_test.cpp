// Curves keyed over time, their text form, and headings read from directions.
#include "engine/core/animation_curve.h"
#include "engine/core/heading.h"

#include <gtest/gtest.h>

namespace {

// A text that fails to parse is reported without ending the test, and the curve comes back empty.
engine::AnimationCurve Parsed(std::string_view text) {
    engine::AnimationCurve curve;
    EXPECT_TRUE(curve.FromText(text)) << text;
    return curve;
}

TEST(AnimationCurve, HoldsOutsideItsKeysAndBlendsBetweenThem) {
    const engine::AnimationCurve flat = Parsed("0 1, 2 3");
    EXPECT_FLOAT_EQ(flat.Evaluate(-5.0f), 1.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 2.0f); // flat slopes ease in and out symmetrically
    // A straight line would pass through 1.5 here; lying below it shows the slow start out of the
    // flat first key.
    EXPECT_LT(flat.Evaluate(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(9.0f), 3.0f);
    // From value 0 at time 0 to value 2 at time 4, a slope of 0.5 throughout.
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 2.0f);
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f})
        EXPECT_NEAR(line.Evaluate(t), t * 0.5f, 1e-5f) << t;
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::AnimationCurve::Constant(0.7f).Evaluate(100.0f), 0.7f);
}

TEST(AnimationCurve, TextFormRoundTripsAndNamesWhatIsWrong) {
    // The uneven spacing is deliberate. A key takes two numbers or four, and ToText leaves out the
    // slopes of the keys given without them, so the tidy text is shorter than a full dump.
    const engine::AnimationCurve curve = Parsed(" 0 1 , 2 0.5 0.25 -1,4 1 ");
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[1].inSlope, 0.25f);
    EXPECT_FLOAT_EQ(curve.keys()[1].outSlope, -1.0f);
    EXPECT_EQ(curve.ToText(), "0 1, 2 0.5 0.25 -1, 4 1");
    EXPECT_EQ(Parsed(curve.ToText()).ToText(), curve.ToText());
    // An empty curve has to be written as "none"; the empty text is an error, as the last case in
    // the table shows.
    EXPECT_EQ(Parsed("none").keys().size(), 0u);

    // Each text breaks a different rule. Messages count keys from 1 and quote the offending piece
    // as it was typed, leading space included.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"0 1, 1", "key 2: ' 1' is not 'time value' or 'time value inSlope outSlope'"},
        {"0 x", "key 1: 'x' is not a number"},
        {"0 1, 0 2", "key 2: ' 0 2' is not later than the key before it"},
        {"0 nan", "key 1: 'nan' is not a finite number"},
        {"", "key 1: '' is not 'time value' or 'time value inSlope outSlope'"},
    };
    for (const auto& b : bad) {
        engine::AnimationCurve kept = engine::AnimationCurve::Constant(2.0f);
        EXPECT_EQ(kept.FromText(b.text).error(), b.error) << b.text;
        EXPECT_EQ(kept.ToText(), "0 2") << "a bad text leaves the curve as it was";
    }
}

TEST(Heading, CoversTheWholeTurn) {
    EXPECT_FLOAT_EQ(engine::YawDegrees(glm::vec3(0, 0, 1)), 0.0f);
    EXPECT_FLOAT_EQ(engine::YawDegrees(glm::vec3(1, 0, 0)), 90.0f);
    EXPECT_FLOAT_EQ(engine::YawDegrees(glm::vec3(0, 0, -1)), 180.0f);
    // Height plays no part: only x and z decide the heading, and a direction straight up, which
    // has none, reads as 0.
    EXPECT_FLOAT_EQ(engine::YawDegrees(glm::vec3(-1, 5, 0)), -90.0f);
    EXPECT_FLOAT_EQ(engine::YawDegrees(glm::vec3(0, 1, 0)), 0.0f);
    // The steps run from -170 to 170 and so miss the half turn, where 180 and -180 mean the same
    // heading and the comparison could fail on the sign.
    for (float yaw = -170.0f; yaw < 180.0f; yaw += 20.0f)
        EXPECT_NEAR(engine::YawDegrees(engine::YawRotation(yaw)), yaw, 1e-3f) << yaw;
}

} // namespace
