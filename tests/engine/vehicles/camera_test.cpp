#include "engine/vehicles/vehicle_camera.h"
#include "vehicle_fixture.h"

#include <cmath>

using engine::SceneObject;

namespace {

class CameraTest : public VehicleTest {
  protected:
    SceneObject* car = nullptr;
    engine::VehicleCamera* camera = nullptr;
    bool towing = false;

    void SetUp() override {
        VehicleTest::SetUp();
        car = Spawn("car3");
        SceneObject* o = world.CreateObject("VehicleCamera");
        camera = o->AddComponent<engine::VehicleCamera>();
        camera->towing = [this] { return towing; };
        camera->SetTarget(car);
    }
    // How far behind the car and how high above it the camera is.
    glm::vec2 Framing() const {
        const glm::vec3 d = camera->transform().position() - car->transform().position();
        const glm::vec3 back = -car->transform().forward();
        return {glm::dot(glm::vec3(d.x, 0, d.z), glm::normalize(glm::vec3(back.x, 0, back.z))), d.y};
    }
};

} // namespace

TEST_F(CameraTest, ItFollowsBehindAndFramesForTowingWhileATrailerIsCoupled) {
    RunSeconds(0.5f);
    EXPECT_NEAR(Framing().x, camera->distance, 0.2f);
    EXPECT_NEAR(Framing().y, camera->height, 0.2f);
    const glm::vec3 look = glm::normalize(car->transform().position() + glm::vec3(0, camera->lookHeight, 0) -
                                          camera->transform().position());
    EXPECT_GT(glm::dot(camera->transform().forward(), look), 0.999f) << "looking at the car";

    towing = true;
    camera->Reframe();
    EXPECT_TRUE(camera->isTowingFraming());
    RunSeconds(3);
    EXPECT_NEAR(Framing().x, 13.0f, 0.3f);
    EXPECT_NEAR(Framing().y, 5.0f, 0.3f);

    towing = false;
    RunSeconds(3);
    EXPECT_FALSE(camera->isTowingFraming());
    EXPECT_NEAR(Framing().x, camera->distance, 0.3f);
}

TEST_F(CameraTest, ItSwingsRoundBehindATurningCarAndKeepsUp) {
    DriveUntil(car, 0.8f, 0.6f, 6, [] { return false; });
    DriveUntil(car, 0.5f, 0.0f, 3, [] { return false; });
    EXPECT_NEAR(Framing().x, camera->distance, 1.0f);
    EXPECT_LT(glm::distance(camera->transform().position(), car->transform().position()), 12.0f);
}

TEST_F(CameraTest, AWallBehindTheCarPullsTheCameraInAndTheGroundHoldsItUp) {
    SceneObject* wall = world.CreateObject("Wall");
    wall->transform().setPosition({0, 2, -4});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = {20, 4, 0.5f};
    box->layer = engine::kLayerEnvironment;
    camera->height = -2; // asks to be under the ground
    camera->SetTarget(car);
    RunSeconds(1);
    EXPECT_GT(camera->transform().position().z, -3.75f) << "in front of the wall";
    EXPECT_GE(camera->transform().position().y, camera->clearance - 1e-3f) << "above the ground";
}

TEST_F(CameraTest, WhileTheGameIsPausedTheViewStandsStill) {
    RunSeconds(0.5f);
    const glm::vec3 held = camera->transform().position();
    world.time().timeScale = 0;
    car->transform().setPosition({30, 0, 30});
    RunSeconds(1);
    EXPECT_EQ(camera->transform().position(), held);
}
