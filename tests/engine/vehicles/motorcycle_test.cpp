/*
 * Drives one motorcycle through straight running, a right turn and reverse in a single test, so
 * each phase starts from the speed and pose the last one left.
 */
#include "engine/vehicles/motorcycle_physics.h"
#include "vehicle_fixture.h"

TEST_F(VehicleTest, AMotorcycleStaysUpLeansIntoTurnsAndReportsSpeedAndGear) {
    engine::SceneObject* bike = Spawn("Motorcycle");
    auto* physics = bike->GetComponent<engine::MotorcyclePhysics>();
    ASSERT_NE(physics, nullptr);
    DriveUntil(bike, 0.8f, 0.0f, 6, [] { return false; });
    EXPECT_GT(bike->transform().up().y, 0.99f) << "upright on two wheels";
    EXPECT_GT(physics->speed(), 40.0f);
    EXPECT_NEAR(physics->speed(), Controller(bike).currentSpeed(), 1e-3f);
    EXPECT_GE(physics->currentGear(), 2);

    float deepest = 0;
    DriveUntil(bike, 0.5f, 0.7f, 3, [&] {
        deepest = std::max(deepest, physics->lean());
        return false;
    });
    EXPECT_GT(deepest, 10.0f) << "leaning right into a right turn";
    // The bound allows a tilt of about 53 degrees, since the up vector's y is the cosine of the
    // tilt and acos(0.6) is 53.
    EXPECT_GT(bike->transform().up().y, 0.6f) << "and not falling over";

    DriveUntil(bike, -1.0f, 0.0f, 8, [] { return false; });
    EXPECT_LT(physics->currentGear(), 0) << "reverse, for the rider's signed speed";
    EXPECT_GT(bike->transform().up().y, 0.99f);
}
