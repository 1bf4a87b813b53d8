// The chase camera in the town: lamp posts and cars are solid to it as they are to the car.
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/vehicle_camera.h"
#include "tests/game/parking/parking_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using TownCamera = ParkingSceneTest;

constexpr float kClearOfTheCar = 2.5f; // metres from its middle: more than half a car's length

// The car stands on the pavement with a lamp post right behind it, in the car park with a parked car
// behind it, backed up to that car's bumper and to a building's wall: the camera keeps the car in
// sight, is never inside anything, and rises over what is right behind rather than sink into the
// player's own car.
TEST_F(TownCamera, StopsShortOfALampPostOrACarBehindTheCarAndNeverSinksIntoIt) {
    play(ParkingMode::city, 0, 2);
    engine::SceneObject* posts = find("LampPosts");
    engine::SceneObject* parked = manager().Levels_2[0]->FindChild("Hurdles/ParkedCar");
    ASSERT_TRUE(posts && parked && parked->activeInHierarchy());
    const glm::vec3 post = posts->GetComponent<engine::BoxCollider>()->center;
    const auto* wall = find("Building")->GetComponent<engine::BoxCollider>();
    const glm::vec3 building = wall->center;
    engine::SceneObject* camera = manager().mainCamera.get();
    const auto* follow = camera->GetComponent<engine::VehicleCamera>();

    const struct {
        const char* what;
        glm::vec3 behind, ahead;
        float gap; // metres between the middles of the car and what is behind it
    } cases[] = {
        {"a lamp post", post, {1, 0, 0}, 4.0f},
        {"a parked car", parked->transform().position(), {0, 0, -1}, 6.0f},
        {"a parked car at the bumper", parked->transform().position(), {0, 0, -1}, 4.5f},
        {"a wall at the bumper", building, {1, 0, 0}, wall->size.x * 0.5f + 2.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        car()->transform().setPositionAndRotation(
            glm::vec3(c.behind.x, 0.5f, c.behind.z) + c.ahead * c.gap,
            glm::angleAxis(std::atan2(c.ahead.x, c.ahead.z), glm::vec3(0, 1, 0)));
        auto* body = car()->GetComponent<engine::Rigidbody>();
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        seconds(2);
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 look = car()->transform().position() + glm::vec3(0, follow->lookHeight, 0);
        auto& physics = engine::PhysicsOf(world);
        engine::RaycastHit hit;
        EXPECT_FALSE(physics.Raycast(eye, look - eye, hit, glm::distance(eye, look), follow->obstacles))
            << "the car is hidden from the camera at " << eye.x << ", " << eye.y << ", " << eye.z;
        EXPECT_TRUE(physics.OverlapSphere(eye, 0.2f, follow->obstacles).empty())
            << "the camera is inside something";
        EXPECT_GT(glm::distance(eye, look), kClearOfTheCar) << "the camera sits on the player's car";
    }
}

} // namespace
