/*
 * Checks swapping the player's car during a level. Each test starts a level, sets another vehicle
 * number, asks the manager for the swap and runs a frame before looking at the result. Position,
 * heading and camera target carry over to the new car, while the traffic and the city speed limit
 * do not.
 */
#include "engine/vehicles/vehicle_camera.h"
#include "engine/vehicles/vehicle_controller.h"
#include "tests/game/parking/parking_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace {

using CarReplacement = ParkingSceneTest;

TEST_F(CarReplacement, TheNewCarTakesThePlaceAndHeadingOfTheOldOne) {
    play(ParkingMode::city, 2, 0);
    engine::SceneObject* old = car();
    const glm::vec3 where{12.5f, 0.4f, -31.0f};
    const glm::quat heading = glm::angleAxis(glm::radians(127.0f), glm::vec3(0, 1, 0));
    old->transform().setPositionAndRotation(where, heading);
    // The reference turns empty when its object is destroyed, so it can be tested after the swap
    // where the raw pointer cannot.
    const engine::Ref<engine::SceneObject> oldRef = old;

    // Vehicle numbers count from zero, so 5 brings car6.
    Game_Manager::Instance()->vehicle_number = 5;
    manager().SpawnAndReplace_PlayerCar();
    frames(1);
    EXPECT_FALSE(oldRef) << "the old car is gone";
    ASSERT_NE(car(), nullptr);
    EXPECT_EQ(car()->name(), "car6(Clone)");
    EXPECT_LT(glm::distance(car()->transform().position(), where), 0.05f);
    const glm::quat now = car()->transform().rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_GT(std::abs(glm::dot(now, heading)), 0.999f) << "same heading";
    EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u) << "one player car";
}

TEST_F(CarReplacement, TheDrivingCameraFollowsTheNewCar) {
    play(ParkingMode::classic, 1, 2);
    Game_Manager::Instance()->vehicle_number = 4;
    manager().SpawnAndReplace_PlayerCar();
    frames(1);
    auto* follow = manager().mainCamera->GetComponent<engine::VehicleCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), car());
}

// As designed: the swap neither re-attaches the traffic nor applies the city speed limit.
TEST_F(CarReplacement, TheSwapDropsTheTrafficAndTheCitySpeedLimit) {
    play(ParkingMode::city, 0, 0);
    ASSERT_TRUE(manager().TrafficObj);
    Game_Manager::Instance()->vehicle_number = 1;
    manager().SpawnAndReplace_PlayerCar();
    frames(1);
    EXPECT_FALSE(manager().TrafficObj) << "destroyed with the car it rode on";
    const auto* controller = car()->GetComponent<engine::VehicleController>();
    EXPECT_EQ(controller->maxSpeed, controller->tuning.maxSpeed);
}

} // namespace
