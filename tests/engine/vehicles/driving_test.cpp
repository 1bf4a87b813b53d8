/*
 * Drives vehicles with fixed throttle and steering inputs and checks the motion that comes out:
 * triggers, gears, speed limits, steering, braking and recovery. Most tests spawn a vehicle, hand
 * the inputs to DriveUntil with a time limit and a stop condition, then read the controller or the
 * transform. The stop condition often serves as a probe as well, recording a peak and returning
 * false so that the run lasts its full time. A negative throttle brakes while the car rolls
 * forwards and reverses it once it has stopped.
 */
#include "engine/core/contact.h"
#include "vehicle_fixture.h"

#include <cmath>

using engine::SceneObject;

namespace {

// Keeps trigger events in the order they arrive, with the name of the object that holds the
// collider, so a repeated or missing event shows up in a plain comparison.
class GateLog : public engine::Component {
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(engine::Collider& c) override { events.push_back("enter:" + c.sceneObject().name()); }
    void OnTriggerExit(engine::Collider& c) override { events.push_back("exit:" + c.sceneObject().name()); }
};

// Angle about the vertical axis: 0 facing +z, 90 facing +x. The height of the forward vector is
// ignored, so nose-up or nose-down pitch short of vertical does not change it.
float HeadingDegrees(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace

TEST_F(VehicleTest, ACarDrivingThroughATriggerEntersOnceAndExitsOnce) {
    SceneObject* gate = world.CreateObject("Gate");
    gate->transform().setPosition({0, 1.5f, 40});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->size = {10, 3, 2};
    box->isTrigger = true;
    auto* log = gate->AddComponent<GateLog>();
    SceneObject* car = Spawn("car3");

    // The gate stands at 40, so by 80 the whole car has left it and the exit has had time to
    // arrive.
    DriveUntil(car, 0.7f, 0.0f, 20, [&] { return car->transform().position().z > 80; });
    EXPECT_GT(car->transform().position().z, 80.0f);
    // Both events come from the object named "Body"; another part of the car setting off the
    // trigger would add entries and fail the comparison.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Body", "exit:Body"}))
        << "one car, one enter, one exit";
}

TEST_F(VehicleTest, TheGearboxClimbsWithSpeedAndReversesOnceStopped) {
    SceneObject* car = Spawn("car2");
    auto& c = Controller(car);
    int highestGear = 0;
    float fastest = 0;
    DriveUntil(car, 1.0f, 0.0f, 14, [&] {
        highestGear = std::max(highestGear, c.currentGear());
        fastest = std::max(fastest, c.currentSpeed());
        return false;
    });
    EXPECT_GE(highestGear, 4);
    EXPECT_GT(fastest, 120.0f);
    EXPECT_LE(fastest, c.tuning.maxSpeed + 1.0f);

    // Holding back brakes first: the car slows down in a forward gear ...
    DriveUntil(car, -1.0f, 0.0f, 1, [] { return false; });
    EXPECT_GT(c.currentGear(), 0);
    EXPECT_GT(c.brakeInput(), 0.9f);
    EXPECT_LT(c.currentSpeed(), fastest - 20.0f);
    // ... and once it has stopped, backs up in reverse, no faster than its reverse limit.
    float slowestBack = 0;
    // Forward speed is negative in reverse, so the minimum is the fastest it went backwards. With
    // a reverse limit of 30, anything down to -31 passes.
    DriveUntil(car, -1.0f, 0.0f, 12, [&] {
        slowestBack = std::min(slowestBack, c.forwardSpeed());
        return false;
    });
    EXPECT_EQ(c.currentGear(), -1);
    EXPECT_LT(c.forwardSpeed(), -10.0f);
    EXPECT_GE(slowestBack, -(c.tuning.maxReverseSpeed + 1.0f));
}

TEST_F(VehicleTest, TheMaximumSpeedSettingCapsTheCar) {
    SceneObject* car = Spawn("car9");
    auto& c = Controller(car);
    c.maxSpeed = 60; // the city parking levels' limit
    float fastest = 0;
    DriveUntil(car, 1.0f, 0.0f, 15, [&] {
        fastest = std::max(fastest, c.currentSpeed());
        return false;
    });
    EXPECT_LE(fastest, 61.0f);
    // The lower bound shows that the car really reached the cap and was not just slow.
    EXPECT_GT(c.currentSpeed(), 56.0f);
}

TEST_F(VehicleTest, SteeringNarrowsWithSpeed) {
    SceneObject* car = Spawn("car5");
    auto& c = Controller(car);
    DriveUntil(car, 0.0f, 1.0f, 1, [] { return false; });
    EXPECT_NEAR(c.steerAngle(), c.tuning.steering.maxAngle, 0.5f) << "full lock at a standstill";
    DriveUntil(car, 1.0f, 0.0f, 20, [&] { return c.currentSpeed() > 140; });
    DriveUntil(car, 1.0f, 1.0f, 0.3f, [] { return false; });
    EXPECT_LT(c.steerAngle(), c.tuning.steering.maxAngle * 0.3f) << "at speed the wheels turn much less";
    // Together the two bounds place the angle near the high-speed lock. With a full lock of 35 and
    // a high-speed angle of 5, it must lie between 4.5 and 10.5.
    EXPECT_GT(c.steerAngle(), c.tuning.steering.highSpeedAngle * 0.9f);
    DriveUntil(car, 0.3f, 1.0f, 1, [] { return false; });
    EXPECT_GT(car->transform().up().y, 0.95f) << "a full turn at speed does not roll the car";
}

TEST_F(VehicleTest, CarsFromTheHatchbackToTheSupercarHandleDifferently) {
    // Seconds from 0 to 100 km/h, and metres to stop from 100.
    auto run = [&](const char* name, glm::vec3 at) {
        SceneObject* car = Spawn(name, at);
        auto& c = Controller(car);
        // DriveUntil gives back the seconds used. A vehicle that never reached 100 would come back
        // with about the 40 second limit, not with an error.
        const float sprint = DriveUntil(car, 1.0f, 0.0f, 40, [&] { return c.currentSpeed() >= 100; });
        const glm::vec3 from = car->transform().position();
        DriveUntil(car, -1.0f, 0.0f, 10, [&] { return c.forwardSpeed() < 1; });
        return std::pair{sprint, glm::distance(car->transform().position(), from)};
    };
    // The vehicles stay in the world after their runs, so they start 20 apart sideways to keep out
    // of each other's way.
    const auto [hatchSprint, hatchStop] = run("car1", {0, 0.05f, 0});
    const auto [superSprint, superStop] = run("car9", {20, 0.05f, 0});
    const auto [truckSprint, truckStop] = run("AmericanTruck9", {-20, 0.05f, 0});
    EXPECT_LT(superSprint, hatchSprint * 0.6f);
    EXPECT_GT(truckSprint, hatchSprint);
    EXPECT_LT(superStop, hatchStop);
    EXPECT_LT(hatchStop, 50.0f);
    EXPECT_GT(truckStop, superStop);
}

TEST_F(VehicleTest, NobodyAtTheWheelMeansTheBrakesHoldOnASlope) {
    SceneObject* ramp = world.CreateObject("Ramp");
    // Turning by -6 degrees about x lifts the +z end, so the car, given the same rotation below,
    // faces uphill and lands flat on its wheels.
    ramp->transform().setPositionAndRotation({0, 0, 60},
                                             glm::angleAxis(glm::radians(-6.0f), glm::vec3(1, 0, 0)));
    auto* box = ramp->AddComponent<engine::BoxCollider>();
    box->size = {20, 1, 60};
    box->layer = engine::kLayerEnvironment;
    SceneObject* car = Spawn("car4", {0, 4.0f, 60});
    car->transform().setRotation(glm::angleAxis(glm::radians(-6.0f), glm::vec3(1, 0, 0)));
    Controller(car).inputSource = engine::VehicleInputSource::none;
    // Time to drop onto the ramp and for the suspension to come to rest; measured from the spawn
    // point, the fall itself would count as movement.
    RunSeconds(2);
    const glm::vec3 settled = car->transform().position();
    RunSeconds(5);
    EXPECT_LT(glm::distance(car->transform().position(), settled), 0.05f);
}

TEST_F(VehicleTest, ResetPutsAnOverturnedTruckUprightWithItsHeadingThreeUnitsHigher) {
    SceneObject* truck = Spawn("AmericanTruck4", {5, 4, 5});
    const glm::quat heading = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    // The roll is applied first, about the truck's own long axis, and the heading after it, so the
    // truck is overturned but still points 30 degrees to the side.
    truck->transform().setRotation(heading * glm::angleAxis(glm::radians(175.0f), glm::vec3(0, 0, 1)));
    RunSeconds(3);
    // Stops the test here if the truck has righted itself, since a reset would then prove nothing.
    // Below -0.8 means tipped more than about 143 degrees.
    ASSERT_LT(truck->transform().up().y, -0.8f) << "on its roof";
    const glm::vec3 before = truck->transform().position();
    const float headingBefore = HeadingDegrees(truck->transform());

    // No frame runs between the reset and the checks that follow, so they see the exact placement
    // before gravity changes it.
    Controller(truck).ResetVehicle();
    EXPECT_NEAR(truck->transform().up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(HeadingDegrees(truck->transform()), headingBefore, 0.01f);
    EXPECT_NEAR(truck->transform().position().y, before.y + 3.0f, 1e-4f);
    EXPECT_NEAR(truck->transform().position().x, before.x, 1e-4f);
    EXPECT_FLOAT_EQ(truck->GetComponent<engine::Rigidbody>()->speed(), 0.0f);

    RunSeconds(3);
    EXPECT_GT(truck->transform().up().y, 0.99f) << "it lands on its wheels";
    EXPECT_NEAR(HeadingDegrees(truck->transform()), headingBefore, 1.0f);
    DriveUntil(truck, 1.0f, 0.0f, 3, [] { return false; });
    EXPECT_GT(Controller(truck).forwardSpeed(), 10.0f) << "and drives on";
}
