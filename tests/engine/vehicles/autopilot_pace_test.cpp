// The autopilot at a person's pace: late by a reaction time, steering at a key's rate, slowing for
// a corner the exact autopilot takes at full speed.
#include "engine/vehicles/human_hands.h"
#include "engine/vehicles/waypoint_autopilot.h"
#include "tests/support/game_frame.h"
#include "vehicle_fixture.h"

using engine::SceneObject;

TEST(HumanHands, ActOnADecisionAReactionTimeLateAndMoveAtTheirRate) {
    engine::HumanHands hands;
    hands.reactionTime = 0.4f;
    hands.rates = {2.0f, 2.0f, 2.0f, 2.0f};
    const float dt = 0.05f;
    auto steps = [&](int n, const engine::HumanHands::Controls& decided) {
        for (int i = 0; i < n; ++i)
            hands.Step(decided, dt);
        return hands.held();
    };
    EXPECT_EQ(steps(7, {1, -1, 0, 0})[0], 0.0f) << "nothing in the first reaction time";
    EXPECT_NEAR(steps(2, {1, -1, 0, 0})[0], 0.1f, 1e-4f) << "then the hands start to move";
    EXPECT_NEAR(hands.held()[1], -0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(steps(9, {1, -1, 0, 0})[0], 1.0f) << "full travel half a second later";
    EXPECT_FLOAT_EQ(steps(7, {0, 0, 0, 0})[0], 1.0f) << "letting go arrives late too";
    EXPECT_NEAR(steps(4, {0, 0, 0, 0})[0], 0.7f, 0.11f) << "and ramps down";
}

// Round a right-angle corner 60 m ahead: the person slows for it and gets there later.
TEST_F(VehicleTest, AtAPersonsPaceTheCornerIsTakenSlowerAndLater) {
    struct Run {
        float cornerSpeed = 0.0f; // km/h at the corner
        float seconds = 0.0f;
        bool finished = false;
    };
    auto drive = [&](engine::AutopilotPace pace, float x) {
        SceneObject* car = Spawn("car3");
        car->transform().setPosition({x, 0.6f, 0.0f});
        auto* pilot = car->AddComponent<engine::WaypointAutopilot>();
        pilot->waypoints = {{x, 0, 60}, {x + 60, 0, 60}};
        pilot->speed = 50.0f;
        pilot->reachRadius = 4.0f;
        pilot->pace = pace;
        Run run;
        for (int frame = 0; frame < FramesIn(60) && !pilot->finished(); ++frame) {
            world.Frame(kFrame);
            if (pilot->nextIndex() == 0) run.cornerSpeed = Controller(car).currentSpeed();
            run.seconds += kFrame;
        }
        run.finished = pilot->finished();
        return run;
    };
    const Run exact = drive(engine::AutopilotPace::exact, 0.0f);
    const Run human = drive(engine::AutopilotPace::human, 200.0f);
    ASSERT_TRUE(exact.finished && human.finished);
    EXPECT_GT(exact.cornerSpeed, 40.0f);
    EXPECT_LT(human.cornerSpeed, 25.0f) << "slowed for the turn";
    EXPECT_GT(human.seconds, exact.seconds + 1.0f);
}

// Backing up to a point behind and to one side (a trailer to couple, a bay to back out of): the tail
// swings towards it and the car gets there, at either pace.
TEST_F(VehicleTest, BackingUpReachesAPointBehindToEitherSide) {
    const struct {
        engine::AutopilotPace pace;
        float side; // metres to the right of the car's line
    } cases[] = {{engine::AutopilotPace::exact, 3.0f},
                 {engine::AutopilotPace::exact, -3.0f},
                 {engine::AutopilotPace::human, 3.0f},
                 {engine::AutopilotPace::human, -3.0f}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SceneObject* car = Spawn("car3");
        car->transform().setPosition({x, 0.6f, 0.0f});
        const glm::vec3 point{x + c.side, 0.0f, -14.0f};
        auto* pilot = car->AddComponent<engine::WaypointAutopilot>();
        pilot->waypoints = {point};
        pilot->speed = -6.0f;
        pilot->reachRadius = 1.0f;
        pilot->pace = c.pace;
        float closest = 1e9f;
        for (int frame = 0; frame < 30 * 20 && !pilot->finished(); ++frame) {
            world.Frame(kFrame);
            const glm::vec3 p = car->transform().position();
            closest = std::min(closest, glm::length(glm::vec2(p.x - point.x, p.z - point.z)));
        }
        EXPECT_TRUE(pilot->finished())
            << c.side << " m to the side, " << int(c.pace) << ": " << closest << " m at the closest";
        x += 40.0f;
    }
}
