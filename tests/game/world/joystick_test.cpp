// The on-screen joystick: where a touch on its base puts the output and the knob, what it sends, and
// what it wires itself to.
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicles/drone_controller.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/scenes/main_scene/joysticks.h"
#include "game/world/PAUI_Joystick.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives two on-screen sticks, mostly with pointer events sent through the UI system, and checks
// the output vector, the knob and the listeners. At() turns a fraction of a base into the window
// pixel the pointer calls take, and Knob() reads back where the knob went. The sticks are built
// before there is a helicopter and wiring happens when they are shown, so the flying tests hide
// the canvas, add the helicopter and show it again. From then on the right stick feeds strafe and
// drive, the left one yaw and lift.
struct JoystickTest : ::testing::Test {
    engine::World world;
    engine::SceneObject* canvas = ui_kit::Canvas(world, "Canvas");
    PAUI_Joystick* left = transport_hud::Joystick(canvas, "LeftJoystick", {0, 0}, {170, 150});
    PAUI_Joystick* right = transport_hud::Joystick(canvas, "RightJoystick", {1, 0}, {-170, 150});
    engine::DroneController* drone = nullptr;

    JoystickTest() { world.Frame(kFrame); }

    // Returns the controller without storing it, so a test can make a second helicopter after
    // destroying the first and hold both pointers apart.
    engine::DroneController* AddHelicopter() {
        engine::SceneObject* heli = world.CreateObject("Helicopter");
        heli->setTag("Heli");
        return heli->AddComponent<engine::DroneController>();
    }
    // Window pixel at a fraction of the base: (0, 0) its lower-left corner, (1, 1) its upper-right.
    glm::vec2 At(PAUI_Joystick* stick, glm::vec2 fraction) {
        // The bounds come from the draw list, so a stick that is not drawn has none. That case
        // ends in ADD_FAILURE, which marks the test failed but lets it run on.
        std::vector<engine::UiDrawItem> items;
        engine::UiOf(world).CollectDrawList(items);
        for (const auto& item : items)
            if (item.object == &stick->sceneObject()) {
                const engine::Rect& r = item.bounds;
                // Window y grows downward while the fraction's y grows upward, so y is counted
                // back from the bottom edge: on a base from y 500 to 700, a fraction of 0.25 gives
                // 700 - 0.25 * 200 = 650.
                return {r.min.x + fraction.x * r.size().x, r.max.y - fraction.y * r.size().y};
            }
        ADD_FAILURE() << "the joystick is not drawn";
        return {};
    }
    glm::vec2 Knob(PAUI_Joystick* stick) {
        // The knob is found by position, as the joystick's first child; at rest its anchored
        // position is zero.
        return stick->sceneObject().child(0)->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

// The output is the offset from the centre in half-widths, cut to length 1. A touch 0.75 across
// gives (0.75 - 0.5) * 2 = 0.5, while the corner's (1, 1) has length 1.414 and comes back as
// 0.7071 on each axis.
TEST_F(JoystickTest, ATouchOnTheBaseGivesAVectorOfLengthAtMostOne) {
    struct Case {
        glm::vec2 touch, output;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0}},             // the centre
        {{1.0f, 0.5f}, {1, 0}},             // the right edge, half-way up
        {{0.75f, 0.5f}, {0.5f, 0}},         // no dead zone
        {{0.5f, 0.0f}, {0, -1}},            // the bottom edge
        {{1.0f, 1.0f}, {0.7071f, 0.7071f}}, // the corner: clamped to the unit circle, not (1, 1)
        {{0.0f, 0.0f}, {-0.7071f, -0.7071f}},
    };
    auto& ui = engine::UiOf(world);
    for (const Case& c : cases) {
        ui.PointerDown(At(right, c.touch));
        EXPECT_NEAR(right->outputVector.x, c.output.x, 1e-3f) << c.touch.x << "," << c.touch.y;
        EXPECT_NEAR(right->outputVector.y, c.output.y, 1e-3f) << c.touch.x << "," << c.touch.y;
        // Let go only after the checks, because a release puts the output back to zero, and before
        // the next case, so that each one starts with a fresh press.
        ui.PointerUp(At(right, c.touch));
    }
}

TEST_F(JoystickTest, TheKnobFollowsAndADragOffTheBaseStaysClampedUntilReleased) {
    std::vector<float> xs, ys;
    // These listeners record each value sent, so the sizes of the two lists count the events.
    right->joystickTouchX.AddListener([&](float v) { xs.push_back(v); });
    right->joystickTouchY.AddListener([&](float v) { ys.push_back(v); });
    auto& ui = engine::UiOf(world);
    const glm::vec2 size = right->GetComponent<engine::RectTransform>()->size();
    // A press on the exact centre leaves the output at zero but still sends a value, the first of
    // the three counted below.
    ui.PointerDown(At(right, {0.5f, 0.5f}));
    // 4.0 across is (4 - 0.5) * 2 = 7 half-widths from the centre, which is cut to 1.
    ui.PointerMoved(At(right, {4.0f, 0.5f}), engine::kMousePointer); // far off the base, still held
    EXPECT_NEAR(right->outputVector.x, 1.0f, 1e-4f);
    EXPECT_NEAR(Knob(right).x, size.x / 4.5f, 1e-3f) << "full deflection puts the knob 1/4.5 of the base out";
    ui.PointerUp(At(right, {4.0f, 0.5f}));
    EXPECT_EQ(right->outputVector, glm::vec2(0.0f));
    EXPECT_EQ(Knob(right), glm::vec2(0.0f));
    ASSERT_EQ(xs.size(), 3u) << "down, drag, release";
    EXPECT_EQ(xs.back(), 0.0f);
    EXPECT_EQ(ys.back(), 0.0f);
    right->Release(); // already at rest: still a pair of zeros
    EXPECT_EQ(xs.size(), 4u);
    EXPECT_EQ(ys.size(), 4u);
}

TEST_F(JoystickTest, TwoThumbsFlyTheHelicopterTogether) {
    canvas->SetActive(false);
    drone = AddHelicopter();
    canvas->SetActive(true); // wired when shown, to the helicopter there is now
    auto& ui = engine::UiOf(world);
    // The thumbs have different pointer numbers, 1 on the right stick and 2 on the left, and their
    // moves are interleaved to show that neither stick takes the other's.
    ui.PointerDown(At(right, {0.5f, 1.0f}), 1);  // forward
    ui.PointerDown(At(left, {1.0f, 0.5f}), 2);   // turn right
    ui.PointerMoved(At(left, {0.5f, 0.0f}), 2);  // then sink
    ui.PointerMoved(At(right, {0.0f, 0.5f}), 1); // then sideways left
    // Only the last position counts. The right stick went from (0, 1) to (-1, 0), so drive is back
    // at 0 when strafe reaches -1; the left went from (1, 0) to (0, -1), so yaw is 0 and lift -1.
    EXPECT_NEAR(drone->strafeInput, -1.0f, 1e-4f);
    EXPECT_NEAR(drone->driveInput, 0.0f, 1e-4f);
    EXPECT_NEAR(drone->yawInput, 0.0f, 1e-4f);
    EXPECT_NEAR(drone->liftInput, -1.0f, 1e-4f);
    ui.PointerUp(At(left, {0.5f, 0.0f}), 2);
    EXPECT_EQ(drone->liftInput, 0.0f);
    EXPECT_NEAR(drone->strafeInput, -1.0f, 1e-4f) << "the other thumb still holds its stick";
    ui.PointerUp(At(right, {0.0f, 0.5f}), 1);
    EXPECT_EQ(drone->strafeInput, 0.0f);
}

TEST_F(JoystickTest, HidingTheSticksLetsGoAndUnwiresThem) {
    canvas->SetActive(false);
    drone = AddHelicopter();
    canvas->SetActive(true);
    EXPECT_EQ(left->joystickTouchX.listenerCount(), 1u);
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_EQ(left->joystickTouchX.listenerCount(), 1u) << "showing them again does not wire them twice";
    engine::UiOf(world).PointerDown(At(left, {0.5f, 1.0f}), 7);
    EXPECT_EQ(drone->liftInput, 1.0f);
    // No PointerUp comes here. The zeros have to be sent while the listeners are still attached;
    // if hiding unwired them first, lift would stay at 1.
    canvas->SetActive(false);
    EXPECT_EQ(drone->liftInput, 0.0f) << "a stick hidden under the thumb lets the helicopter go";
    EXPECT_EQ(left->joystickTouchX.listenerCount(), 0u);
    EXPECT_EQ(right->joystickTouchY.listenerCount(), 0u);
}

TEST_F(JoystickTest, AGoneHelicopterIsLeftAloneAndTheNextOneFlies) {
    canvas->SetActive(false);
    engine::DroneController* first = AddHelicopter();
    canvas->SetActive(true);
    // DragTo takes a window pixel and is called directly, with no pointer press before it.
    right->DragTo(At(right, {0.5f, 1.0f}));
    EXPECT_EQ(first->driveInput, 1.0f);
    world.Destroy(&first->sceneObject());
    world.Frame(kFrame);
    right->DragTo(At(right, {0.5f, 0.0f})); // no helicopter: nothing happens
    // The canvas is not hidden and shown again for the second helicopter, so the listeners already
    // wired must find the current one when a value arrives instead of holding on to the first.
    engine::DroneController* second = AddHelicopter();
    right->DragTo(At(right, {1.0f, 0.5f}));
    EXPECT_EQ(second->strafeInput, 1.0f);
}

TEST_F(JoystickTest, OtherNamesAreNotWired) {
    // The helicopter is there before the stick is made, so the zero counts come from the stick's
    // name and not from having nothing to fly.
    AddHelicopter();
    PAUI_Joystick* other = transport_hud::Joystick(canvas, "CameraStick", {0.5f, 0.5f}, {0, 0});
    EXPECT_EQ(other->joystickTouchX.listenerCount(), 0u);
    EXPECT_EQ(other->joystickTouchY.listenerCount(), 0u);
}

} // namespace
