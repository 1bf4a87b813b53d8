/*
 * Checks how a chase camera places itself: behind and above its target, framed differently when
 * towing, clear of walls, ground and roofs, and still while time stands. The fixture spawns a car
 * and a camera that follows it. The tests change the scene or the camera's settings, run the world
 * so that the camera can settle, and then measure camera against target. The towing state is one
 * flag of the fixture, which the camera reads through a callback.
 */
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
        // x is the distance along the car's backward direction, flattened to the ground so that
        // pitch does not shorten it; positive means behind, and a sideways offset is left out. y
        // is the plain height difference.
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
    // Expected to switch at once, before another frame runs. On release below nothing is called,
    // and the camera must notice the flag by itself.
    camera->Reframe();
    EXPECT_TRUE(camera->isTowingFraming());
    RunSeconds(3);
    EXPECT_NEAR(Framing().x, camera->towingDistance, 0.3f);
    EXPECT_NEAR(Framing().y, camera->towingHeight, 0.3f);

    towing = false;
    RunSeconds(3);
    EXPECT_FALSE(camera->isTowingFraming());
    EXPECT_NEAR(Framing().x, camera->distance, 0.3f);
}

TEST_F(CameraTest, ItSwingsRoundBehindATurningCarAndKeepsUp) {
    // The condition is never true, so the car turns for the full 6 seconds. The 3 seconds straight
    // ahead then give the camera time to come round.
    DriveUntil(car, 0.8f, 0.6f, 6, [] { return false; });
    DriveUntil(car, 0.5f, 0.0f, 3, [] { return false; });
    EXPECT_NEAR(Framing().x, camera->distance, 1.0f);
    EXPECT_LT(glm::distance(camera->transform().position(), car->transform().position()), 12.0f);
}

TEST_F(CameraTest, AWallBehindTheCarPullsTheCameraInAndTheGroundHoldsItUp) {
    SceneObject* wall = world.CreateObject("Wall");
    // The wall is 0.5 deep about z = -4, so its near face is at -4 + 0.25 = -3.75, the limit
    // checked below.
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

// A car on a carrier's lower deck: the upper deck over it and behind it.
TEST_F(CameraTest, UnderARoofTheCameraComesDownBelowItAndGoesBackUpOutside) {
    SceneObject* deck = world.CreateObject("UpperDeck");
    // 0.2 thick about y = 2.4 puts the underside at 2.3, and 16 long about z = -4 covers z from
    // -12 to 4.
    deck->transform().setPosition({0, 2.4f, -4});
    auto* box = deck->AddComponent<engine::BoxCollider>();
    box->size = {3, 0.2f, 16};
    box->layer = engine::kLayerVehicle; // the carrier is a vehicle
    RunSeconds(1);
    const glm::vec3 at = camera->transform().position();
    EXPECT_LT(at.y, 2.3f - camera->clearance + 1e-3f) << "below the deck";
    EXPECT_GT(Framing().x, 3.0f) << "still behind the car";
    const glm::vec3 look = car->transform().position() + glm::vec3(0, camera->lookHeight, 0);
    engine::RaycastHit hit;
    // A hit on something else, such as the car itself, is allowed; only the deck counts against
    // the camera.
    const bool seen = engine::PhysicsOf(world).Raycast(at, look - at, hit, glm::length(look - at),
                                                       engine::LayerBit(engine::kLayerVehicle));
    EXPECT_TRUE(!seen || hit.object() != deck) << "nothing of the deck between the camera and the car";

    // z = 20 is 16 past the deck's front end, so the car is well clear of it; 10 seconds is the
    // limit.
    DriveUntil(car, 0.6f, 0, 10, [&] { return car->transform().position().z > 20; });
    RunSeconds(3);
    EXPECT_NEAR(Framing().y, camera->height, 0.3f) << "out from under it, back up";
}

TEST_F(CameraTest, WhileTheGameIsPausedTheViewStandsStill) {
    RunSeconds(0.5f);
    const glm::vec3 held = camera->transform().position();
    world.time().timeScale = 0;
    // Moving the car far off would draw a running camera after it, so an unchanged position shows
    // that it really stopped.
    car->transform().setPosition({30, 0, 30});
    RunSeconds(1);
    EXPECT_EQ(camera->transform().position(), held);
}

// With a trailer coupled the camera frames the rig from high behind it: the cab stays in sight over
// the trailer's sides, and in a turn the view stays behind the rig instead of swinging round.
TEST_F(CameraTest, TowingItKeepsTheCabInSightOverTheTrailerAndStaysBehindInTurns) {
    world.Destroy(car);
    SceneObject* truck = Spawn("AmericanTruck3", {0, 0.05f, 0});
    SceneObject* trailer = engine::BuildTrailer(world, *Catalog().trailer("CarTrailer"));
    trailer->transform().setPosition({0, 1.45f, -2.5f});
    RunSeconds(0.5f);
    Couple(truck, trailer);
    towing = true;
    camera->SetTarget(truck);
    engine::PhysicsWorld& physics = engine::PhysicsOf(world);
    int hidden = 0, frames = 0;
    float worstSwing = 0;
    // Passed as the condition of the drives below to look at the frames as they pass; returning
    // false lets each drive run its full time.
    auto watch = [&] {
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 cab = truck->transform().position() + truck->transform().forward() * 3.0f +
                              glm::vec3(0, camera->towingLookHeight, 0);
        engine::RaycastHit hit;
        if (physics.Raycast(eye, cab - eye, hit, glm::length(cab - eye),
                            engine::LayerBit(engine::kLayerVehicle))) {
            const SceneObject* seen = hit.object();
            if (seen == trailer || seen->IsChildOf(*trailer)) ++hidden;
        }
        glm::vec3 look = camera->transform().forward(), rig = truck->transform().forward();
        // Flattened, so that only the turn is measured and not the downward tilt of the view.
        look.y = rig.y = 0;
        // Rounding can lift the product of two unit vectors just past 1, where acos gives NaN; the
        // clamp prevents that.
        worstSwing =
            std::max(worstSwing, glm::degrees(std::acos(std::clamp(
                                     glm::dot(glm::normalize(look), glm::normalize(rig)), -1.0f, 1.0f))));
        ++frames;
        return false;
    };
    DriveUntil(truck, 0.6f, 0.0f, 3, watch);
    DriveUntil(truck, 0.5f, 0.7f, 8, watch); // a tight turn
    EXPECT_EQ(hidden, 0) << "frames of " << frames << " with the cab hidden behind the trailer";
    EXPECT_LT(worstSwing, 50.0f) << "degrees between the view and the truck's heading";
    const glm::vec3 d = camera->transform().position() - truck->transform().position();
    EXPECT_GT(d.y, 6.0f) << "high above the rig";
}

// A helicopter's slung load on its cable stays in the picture with the helicopter, well inside it.
TEST_F(CameraTest, ALoadHangingBelowTheVehicleIsKeptInThePicture) {
    SceneObject* heli = world.CreateObject("Heli");
    heli->transform().setPosition({0, 20, 0});
    SceneObject* load = world.CreateObject("SlungCar", heli);
    // 8 below is within the hangingReach of 12 set further down, while the 30 used later is beyond
    // it.
    load->transform().setLocalPosition({0, -8, 0});
    camera->distance = 17;
    camera->height = 7;
    camera->lookHeight = 1.5f;
    camera->hangingReach = 12;
    camera->SetTarget(heli);
    RunSeconds(0.5f);
    // Degrees between the middle of the picture and a point; the picture reaches 30 up and down.
    auto offCentre = [&](glm::vec3 p) {
        const glm::vec3 to = glm::normalize(p - camera->transform().position());
        return glm::degrees(std::acos(std::clamp(glm::dot(to, camera->transform().forward()), -1.0f, 1.0f)));
    };
    EXPECT_LT(offCentre(heli->transform().position()), 20.0f);
    EXPECT_LT(offCentre(load->transform().position()), 20.0f) << "the load, not at the picture's edge";

    load->transform().setLocalPosition({0, -30, 0}); // out of reach: something else, far below
    RunSeconds(1);
    // The point 1.5 above is the lookHeight set earlier, so the view is aimed as if nothing hung
    // there.
    EXPECT_LT(offCentre(heli->transform().position() + glm::vec3(0, 1.5f, 0)), 1.0f)
        << "back on the helicopter";
}
