// The autopilot at a person's pace: late by a reaction time, steering at a key's rate, slowing for
// a corner the exact autopilot takes at full speed.
#include "engine/vehicles/human_hands.h"
#include "engine/vehicles/waypoint_autopilot.h"
#include "tests/support/game_frame.h"
#include "vehicle_fixture.h"

#include <algorithm>
#include <cmath>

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
        for (int frame = 0; frame < FramesIn(20) && !pilot->finished(); ++frame) {
            world.Frame(kFrame);
            const glm::vec3 p = car->transform().position();
            closest = std::min(closest, glm::length(glm::vec2(p.x - point.x, p.z - point.z)));
        }
        EXPECT_TRUE(pilot->finished())
            << c.side << " m to the side, " << int(c.pace) << ": " << closest << " m at the closest";
        x += 40.0f;
    }
}

// Something standing in the lane ahead: a person slows down and stops short of it; what stands in the
// next lane does not slow them.
TEST_F(VehicleTest, AtAPersonsPaceTheDriverStopsShortOfWhatStandsInTheWay) {
    struct Case {
        const char* what;
        int layer;
        float aside; // metres off the driven line
        bool inTheWay;
    };
    const Case cases[] = {
        {"a car standing in the lane", engine::kLayerTraffic, 0.0f, true},
        {"a car half in the lane", engine::kLayerTraffic, 1.6f, true},
        {"a person on the road", engine::kLayerPedestrian, 0.0f, true},
        {"a car in the next lane", engine::kLayerTraffic, 4.5f, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* car = Spawn("car3", {x, 0.05f, 0.0f});
        SceneObject* obstacle = world.CreateObject("Obstacle");
        obstacle->transform().setPosition({x + c.aside, 0.75f, 60.0f});
        auto* box = obstacle->AddComponent<engine::BoxCollider>();
        box->size = {1.8f, 1.5f, 4.3f};
        box->layer = c.layer;
        auto* pilot = car->AddComponent<engine::WaypointAutopilot>();
        pilot->waypoints = {{x, 0, 120}};
        pilot->speed = 40.0f;
        pilot->pace = engine::AutopilotPace::human;
        float slowest = 1e9f, nearest = 1e9f;
        for (int frame = 0; frame < 20 * 30; ++frame) {
            world.Frame(kFrame);
            const float z = car->transform().position().z;
            if (z > 30.0f && z < 55.0f) slowest = std::min(slowest, Controller(car).currentSpeed());
            nearest = std::min(nearest, 60.0f - 2.15f - z);
        }
        if (c.inTheWay) {
            EXPECT_LT(std::abs(Controller(car).currentSpeed()), 1.0f) << "stopped behind it";
            EXPECT_GT(nearest, 2.5f + 1.0f) << "its front stays clear of the obstacle";
        } else {
            EXPECT_GT(slowest, 15.0f) << "drove on past it";
        }
        x += 40.0f;
    }
}

// A rig turning left at a right-angle corner: a person turns in early enough for the truck's turning
// circle to end on the new road, not on the pavement beyond it.
TEST_F(VehicleTest, AtAPersonsPaceATruckTurnsInBeforeTheCorner) {
    SceneObject* truck = Spawn("AmericanTruck1");
    auto* pilot = truck->AddComponent<engine::WaypointAutopilot>();
    pilot->waypoints = {{0, 0, 60}, {-60, 0, 60}};
    pilot->speed = 30.0f;
    pilot->reachRadius = 6.0f;
    pilot->pace = engine::AutopilotPace::human;
    pilot->human.wander = 0.0f;
    float beyond = 0.0f;
    for (int frame = 0; frame < 40 * 30 && !pilot->finished(); ++frame) {
        world.Frame(kFrame);
        beyond = std::max(beyond, truck->transform().position().z - 60.0f);
    }
    ASSERT_TRUE(pilot->finished());
    EXPECT_LT(beyond, 1.5f) << "metres past the new road's line";
}
