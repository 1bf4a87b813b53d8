/*
 * Flies a helicopter through its controller's lift, drive, strafe and yaw inputs and checks how
 * the body answers: hovering, climbing, tilting, turning and stopping. A test first calls Fly,
 * which builds the aircraft and fills the two pointers the rest relies on; they are null until
 * then. An input stays set until it is changed, so tests set it, let frames run, put it back to 0
 * and measure what remains. The disabled and dummy cases show that the hover comes from the
 * controller and not from the body.
 */
#include "engine/vehicles/drone_controller.h"
#include "tests/support/game_frame.h"
#include "vehicle_fixture.h"

#include <cmath>

using engine::SceneObject;

namespace {

class HelicopterTest : public VehicleTest {
  protected:
    SceneObject* heli = nullptr;
    engine::DroneController* drone = nullptr;

    void Fly(glm::vec3 at) {
        heli = engine::BuildHelicopter(world, *Catalog().helicopter("Helicopter"));
        heli->transform().setPosition(at);
        drone = heli->GetComponent<engine::DroneController>();
    }
    // The lowest and highest point over some seconds.
    std::pair<float, float> HeightRange(float seconds) {
        // The limits start reversed, so the first frame sets both. The starting height is not
        // sampled, as a frame runs before the first reading.
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < FramesIn(seconds); ++i) {
            world.Frame(kFrame);
            low = std::min(low, heli->transform().position().y);
            high = std::max(high, heli->transform().position().y);
        }
        return {low, high};
    }
};

} // namespace

TEST_F(HelicopterTest, WithNoInputItHoldsItsHeight) {
    Fly({0, 20, 0});
    const auto [low, high] = HeightRange(10);
    EXPECT_GT(low, 19.5f);
    EXPECT_LT(high, 20.5f);
    EXPECT_LT(glm::length(heli->GetComponent<engine::Rigidbody>()->velocity()), 0.2f);
    EXPECT_GT(heli->transform().up().y, 0.999f) << "level";
    EXPECT_TRUE(drone->flyingSoundPlaying());
}

TEST_F(HelicopterTest, LiftClimbsAndLettingGoHoldsTheNewHeight) {
    Fly({0, 10, 0});
    drone->SetLift(1);
    RunSeconds(3);
    drone->SetLift(0);
    RunSeconds(1);
    // The hold is measured from the height actually reached after a second of settling, so the
    // test does not depend on the exact climb rate.
    const float reached = heli->transform().position().y;
    EXPECT_GT(reached, 22.0f);
    const auto [low, high] = HeightRange(5);
    EXPECT_GT(low, reached - 0.5f);
    EXPECT_LT(high, reached + 0.5f);
}

TEST_F(HelicopterTest, ItTiltsIntoMotionAndStopsLevelWhenLetGo) {
    Fly({0, 15, 0});
    RunSeconds(0.5f);
    drone->SetDrive(1);
    RunSeconds(2);
    const glm::vec3 f = heli->transform().forward();
    // The forward vector's height is the sine of the pitch, so the nose must be down by more than
    // 8 degrees, below about -0.139.
    EXPECT_LT(f.y, -std::sin(glm::radians(8.0f))) << "nose down while speeding up";
    RunSeconds(3);
    auto* rb = heli->GetComponent<engine::Rigidbody>();
    // The helicopter has not been turned yet, so its forward motion is along world +z.
    EXPECT_GT(rb->velocity().z, 15.0f);
    EXPECT_NEAR(heli->transform().position().y, 15.0f, 1.0f);

    drone->SetDrive(0);
    RunSeconds(6);
    EXPECT_LT(glm::length(rb->velocity()), 0.5f);
    EXPECT_GT(heli->transform().up().y, 0.998f);

    drone->SetYaw(1);
    drone->SetStrafe(0.5f);
    RunSeconds(1);
    drone->SetYaw(0);
    drone->SetStrafe(0);
    const glm::vec3 turned = heli->transform().forward();
    EXPECT_GT(std::atan2(turned.x, turned.z), glm::radians(50.0f))
        << "yawed right at about 70 degrees a second";
}

TEST_F(HelicopterTest, DisabledItFallsAndADummyStaysWhereItIs) {
    Fly({0, 15, 0});
    drone->setEnabled(false);
    // The sound is switched off by its own call, apart from disabling the controller.
    drone->EnableFlyingSound(false);
    EXPECT_FALSE(drone->flyingSoundPlaying());
    // The false argument builds the dummy, which does not fall and whose controller is not live.
    SceneObject* dummy = engine::BuildHelicopter(world, *Catalog().helicopter("Helicopter"), false, "Dummy");
    dummy->transform().setPosition({10, 5, 0});
    RunSeconds(3);
    EXPECT_LT(heli->transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(dummy->transform().position().y, 5.0f);
    EXPECT_FALSE(dummy->GetComponent<engine::DroneController>()->isLive());

    // Taken over for flying: the controller on, the body no longer kinematic.
    dummy->GetComponent<engine::DroneController>()->setEnabled(true);
    // Both steps are needed: a kinematic body is not moved by forces, so the controller could not
    // hold it up or steer it while this is set.
    dummy->GetComponent<engine::Rigidbody>()->isKinematic = false;
    // HeightRange follows the helicopter made by Fly, so the dummy needs its own sampling loop.
    const auto [low, high] = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 90; ++i) {
            world.Frame(kFrame);
            lo = std::min(lo, dummy->transform().position().y);
            hi = std::max(hi, dummy->transform().position().y);
        }
        return std::pair{lo, hi};
    }();
    EXPECT_GT(low, 4.5f);
    EXPECT_LT(high, 5.5f);
}

// A person flies it with keys: it turns briskly and stops soon once the stick is let go.
TEST_F(HelicopterTest, ItYawsAtNinetyDegreesASecondAndStopsWithinThreeSecondsOfLettingGo) {
    Fly({0, 30, 0});
    RunSeconds(1);
    drone->inputSource = engine::VehicleInputSource::autopilot;
    const glm::vec3 f0 = heli->transform().forward();
    drone->SetYaw(1);
    RunSeconds(1);
    drone->SetYaw(0);
    const glm::vec3 f1 = heli->transform().forward();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that. A quarter turn gives a dot product of 0 and so 90 degrees.
    EXPECT_GE(glm::degrees(std::acos(std::clamp(glm::dot(f0, f1), -1.0f, 1.0f))), 89.0f)
        << "degrees in a second";

    drone->SetDrive(1);
    RunSeconds(8); // full speed
    auto* body = heli->GetComponent<engine::Rigidbody>();
    // Stopping in time means little from a slow start, so the test ends here unless most of the
    // top speed was reached.
    ASSERT_GT(glm::length(body->velocity()), 0.8f * drone->tuning.maxSpeed);
    drone->SetDrive(0);
    RunSeconds(3);
    // Counts horizontal speed alone; small corrections in height are left out.
    EXPECT_LT(glm::length(glm::vec2(body->velocity().x, body->velocity().z)), 1.0f) << "m/s left after 3 s";
}
