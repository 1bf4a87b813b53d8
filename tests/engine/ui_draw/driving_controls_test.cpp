/*
 * Checks how touches on the on-screen driving controls become axis and button values. Each test
 * lays the overlay out for one input mode, finds controls by name, sends pointer events by pointer
 * id and reads the values back at once, with no frame step between. Positions are window pixels
 * with y down, so a smaller y is higher on the screen.
 */
#include "engine/ui_draw/driving_controls.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const glm::vec2 kScreen{1280, 720};

// An unknown name marks the test as failed but lets it run on with a default point.
glm::vec2 centreOf(const DrivingControlsOverlay& o, const std::string& name) {
    for (const auto& p : o.controls())
        if (p.control.name == name) return p.rect.center();
    ADD_FAILURE() << "no control " << name;
    return {};
}

// Returns a reference and so has no fallback to give, hence the throw. Do not keep the result
// across a Layout call that changes the mode, because the controls change with it.
const DrivingControlsOverlay::Placed& control(const DrivingControlsOverlay& o, const std::string& name) {
    for (const auto& p : o.controls())
        if (p.control.name == name) return p;
    throw std::runtime_error("no control " + name);
}

TEST(DrivingControls, ButtonsHeldByTwoThumbsAddUpAndLetGoWhenTheThumbSlidesOff) {
    DrivingControlsOverlay o;
    o.Layout(MobileInputMode::touchButtons, kScreen);
    EXPECT_TRUE(o.PointerDown(1, centreOf(o, "Gas")));
    EXPECT_EQ(o.AxisValues().at("Vertical"), 1.0f);
    EXPECT_TRUE(o.PointerDown(2, centreOf(o, "SteerLeft")));
    EXPECT_EQ(o.AxisValues().at("Horizontal"), -1.0f);
    EXPECT_TRUE(o.PointerDown(3, centreOf(o, "Brake")));
    // Both pedals drive one axis, gas with +1 and brake with -1, and the held ones are summed.
    // Lifting the gas thumb then leaves -1.
    EXPECT_EQ(o.AxisValues().at("Vertical"), 0.0f) << "gas and brake together cancel";
    o.PointerUp(1);
    EXPECT_EQ(o.AxisValues().at("Vertical"), -1.0f);
    o.PointerMoved(3, {640, 100}); // the thumb slides off the brake
    EXPECT_EQ(o.AxisValues().at("Vertical"), 0.0f);
    EXPECT_FALSE(o.PointerDown(4, {640, 100})) << "a touch away from the controls is not theirs";
    EXPECT_TRUE(o.PointerDown(5, centreOf(o, "Handbrake")));
    EXPECT_TRUE(o.ButtonValues().at("Handbrake"));
    // Pointers 2 and 5 are still down on the steering and handbrake buttons here, so both have
    // something to let go.
    o.ReleaseAll();
    EXPECT_EQ(o.AxisValues().at("Horizontal"), 0.0f);
    EXPECT_FALSE(o.ButtonValues().at("Handbrake"));
}

TEST(DrivingControls, TheWheelTurnsWithTheDragAndSpringsBack) {
    DrivingControlsOverlay o;
    o.Layout(MobileInputMode::steeringWheel, kScreen);
    const auto& wheel = control(o, "SteeringWheel");
    const glm::vec2 c = wheel.rect.center();
    // Inside the rim, which is at 0.5 of the height.
    const float r = wheel.rect.size().y * 0.4f;
    ASSERT_TRUE(o.PointerDown(1, c + glm::vec2(0, -r))); // the top of the wheel
    o.PointerMoved(1, c + glm::vec2(r, 0));              // a quarter turn clockwise
    EXPECT_NEAR(o.AxisValues().at("Horizontal"), 90.0f / 120.0f, 1e-3f) << "steers right";
    o.PointerMoved(1, c + glm::vec2(-r, 0)); // round to the left side, the short way back
    // From right to left is half a turn either way. It must count back from 90 to -90 degrees;
    // going on to 270 would pin the axis at full right. Full lock is 120 degrees, so the value is
    // -0.75.
    EXPECT_NEAR(o.AxisValues().at("Horizontal"), -90.0f / 120.0f, 1e-3f);
    o.PointerUp(1);
    EXPECT_EQ(o.AxisValues().at("Horizontal"), 0.0f);
    EXPECT_EQ(o.controls().size(), 4u) << "the wheel and the pedals";
}

TEST(DrivingControls, TheStickDrivesBothAxesUpToItsRim) {
    DrivingControlsOverlay o;
    o.Layout(MobileInputMode::joystick, kScreen);
    const auto& stick = control(o, "Joystick");
    const glm::vec2 c = stick.rect.center();
    ASSERT_TRUE(o.PointerDown(1, c));
    // Far outside the stick, yet the drag still counts and the value stops at 1.
    o.PointerMoved(1, c + glm::vec2(1000, 0));
    EXPECT_FLOAT_EQ(o.AxisValues().at("Horizontal"), 1.0f);
    // A quarter of the height is half the distance from centre to rim, so the axis reads 0.5.
    o.PointerMoved(1, c + glm::vec2(0, -stick.rect.size().y * 0.25f)); // up the screen is forward
    EXPECT_NEAR(o.AxisValues().at("Vertical"), 0.5f, 1e-4f);
    EXPECT_NEAR(o.AxisValues().at("Horizontal"), 0.0f, 1e-4f);
}

TEST(DrivingControls, ChangingTheModeLetsGoAndTiltHasOnlyPedals) {
    DrivingControlsOverlay o;
    o.Layout(MobileInputMode::touchButtons, kScreen);
    ASSERT_TRUE(o.PointerDown(1, centreOf(o, "Gas")));
    o.Layout(MobileInputMode::touchButtons, kScreen);
    EXPECT_EQ(o.AxisValues().at("Vertical"), 1.0f) << "laying out again keeps what is held";
    o.Layout(MobileInputMode::tilt, kScreen);
    // Pointer 1 was never lifted; the change of mode alone drops it. The axis still has an entry
    // because the pedals remain, whereas Horizontal has none at all, which is not the same as
    // reading 0.
    EXPECT_EQ(o.AxisValues().at("Vertical"), 0.0f);
    EXPECT_EQ(o.AxisValues().count("Horizontal"), 0u) << "steering comes from the phone";
}

} // namespace
} // namespace engine
