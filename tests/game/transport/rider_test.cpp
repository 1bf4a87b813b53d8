// The rider on a driven motorbike: hands on the grips, feet on the pegs, the left foot put down when
// the bike is slow or backing.
#include "engine/console/console.h"
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/animator.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/transport/MyBiker.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// A driven motorbike from the templates on a flat floor, its rider posed by its animator.
struct RiderTest : ::testing::Test {
    // The pointers below are filled by SetUp from objects in this world, so they are good only
    // while it lives.
    engine::World world;
    engine::SceneObject* bike = nullptr;
    engine::VehicleController* controls = nullptr;
    MyBiker* rider = nullptr;

    // The floor box is 1 thick and centred at y = -0.5, so its top face lies at y = 0. The bike
    // starts 0.2 above that, and the closing second of frames lets it drop and settle before a
    // test reads anything. A failed ASSERT here makes gtest skip the test body, so the tests use
    // these pointers unchecked.
    void SetUp() override {
        engine::SceneObject* floor = world.CreateObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
        bike = world.Instantiate("Cars/Motorbike1", {0, 0.2f, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(bike, nullptr);
        controls = bike->GetComponent<engine::VehicleController>();
        controls->inputSource = engine::VehicleInputSource::autopilot;
        rider = bike->GetComponentInChildren<MyBiker>();
        ASSERT_NE(rider, nullptr);
        Seconds(1.0f);
    }
    void Seconds(float s) {
        for (int i = 0, n = FramesIn(s); i < n; ++i)
            world.Frame(kFrame);
    }
    // Gives the gap between the hand and its grip. A hand that isn't found counts as 1e9 away, so
    // the upper-bound checks fail instead of dereferencing null. The grip itself must be set.
    float Hand(const engine::Ref<engine::SceneObject>& grip, const char* side) const {
        engine::SceneObject* hand = world.FindAnyByName(std::string(side) + "Hand");
        return hand ? glm::distance(hand->transform().position(), grip->transform().position()) : 1e9f;
    }
    float Foot(const engine::Ref<engine::SceneObject>& peg, const char* side) const {
        engine::SceneObject* foot = world.FindAnyByName(std::string(side) + "Foot");
        return foot ? glm::distance(foot->transform().position(), peg->transform().position()) : 1e9f;
    }
};

// One bike goes through three phases, riding, slowed and backing, each starting from the motion
// the last one left. ASSERT guards the bike's own state, since the pose checks mean nothing if it
// never reached that speed or gear.
TEST_F(RiderTest, HandsHoldTheGripsAndTheLeftFootComesDownWhenSlowOrBacking) {
    controls->SetAutopilotInput(1.0f, 0.0f);
    Seconds(3.0f);
    ASSERT_GT(controls->currentGear(), 0);
    ASSERT_GT(controls->currentSpeed(), 10.0f);
    EXPECT_FALSE(rider->grounded);
    EXPECT_GT(rider->speed, 10.0f);
    EXPECT_LT(Hand(rider->IKPoints.leftHand, "Left"), 0.03f);
    EXPECT_LT(Hand(rider->IKPoints.rightHand, "Right"), 0.03f);
    EXPECT_LT(Foot(rider->IKPoints.rightFoot, "Right"), 0.03f);
    EXPECT_LT(Foot(rider->IKPoints.leftFoot, "Left"), 0.03f) << "riding: on the peg";

    controls->SetAutopilotInput(0.0f, 0.0f, true);
    // Waits for the speed to drop to 2 rather than for a fixed time; the cap of 300 frames ends
    // the loop if it never does, and the ASSERT below then reports it.
    for (int i = 0; i < 300 && controls->currentSpeed() > 2.0f; ++i)
        world.Frame(kFrame);
    Seconds(0.1f);
    ASSERT_LE(controls->currentSpeed(), 3.0f);
    EXPECT_GT(Foot(rider->IKPoints.leftFoot, "Left"), 0.15f) << "slow: the left foot is down";
    EXPECT_LT(Foot(rider->IKPoints.rightFoot, "Right"), 0.03f);
    EXPECT_LT(Hand(rider->IKPoints.leftHand, "Left"), 0.03f);

    Seconds(2.0f);
    controls->SetAutopilotInput(-1.0f, 0.0f);
    // currentSpeed stays positive in reverse, so the loop waits for it to rise to 4 and the gear's
    // sign tells the direction. The rider's own speed is signed: backing at 4 should read about
    // -4.
    for (int i = 0; i < 300 && controls->currentSpeed() < 4.0f; ++i)
        world.Frame(kFrame);
    ASSERT_LT(controls->currentGear(), 0);
    ASSERT_GT(controls->currentSpeed(), 3.0f);
    EXPECT_LT(rider->speed, -3.0f) << "backing counts as negative";
    EXPECT_GT(Foot(rider->IKPoints.leftFoot, "Left"), 0.15f) << "backing: the left foot is down";
}

} // namespace

namespace {

// The grip points read and set from the console as four object names; a wrong count changes nothing.
TEST_F(RiderTest, TheGripPointsReadAndSetAsFourNamesFromTheConsole) {
    std::ostringstream out;
    engine::Console console(world, out);
    // Empties the shared stream first, so the returned text belongs to this command alone.
    const auto run = [&](const std::string& line) {
        out.str("");
        const auto outcome = console.Execute(line, 1);
        return std::pair{outcome, out.str()};
    };
    EXPECT_EQ(run("get MyBiker.IKPoints").second, "MyBiker.IKPoints = RightGrip LeftGrip RightPeg LeftPeg\n");
    // Names go in the order right hand, left hand, right foot, left foot. This line therefore
    // swaps the hands, and "none" in fourth place clears the left foot.
    EXPECT_EQ(run("set MyBiker.IKPoints \"LeftGrip RightGrip RightPeg none\"").first,
              engine::Console::Outcome::ok);
    EXPECT_EQ(rider->IKPoints.rightHand->name(), "LeftGrip");
    EXPECT_FALSE(rider->IKPoints.leftFoot);
    const auto [outcome, text] = run("set MyBiker.IKPoints \"LeftGrip RightGrip\"");
    EXPECT_EQ(outcome, engine::Console::Outcome::error);
    EXPECT_NE(text.find("give four grip points"), std::string::npos) << text;
    EXPECT_EQ(rider->IKPoints.leftHand->name(), "RightGrip") << "kept as it was";
}

} // namespace
