// The car-carrier missions: each car parked in the bay for three seconds leaves its look-alike, one
// carrier car goes, the bay moves on and the next car starts; the last one starts the completion
// cinematic, and the complete dialog follows after the mission's cinematic delay.
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/transport/CarParking_Point.h"
#include "game/transport/MissionComplete_Cinimatic.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

// Mission 19 loads three motorbikes onto the double-decker at the terminal.
class CarCarrierTest : public MainSceneTest {
  protected:
    static constexpr int kMission = 19;

    // The mission is loaded and play started before each test. The count of three cars is asserted
    // here because the tests rely on the third car being the last.
    void SetUp() override {
        Load(kMission);
        StartPlaying();
        ASSERT_EQ(Mission(kMission).cars.size(), 3u);
    }

    NMission_Controller& ThisMission() { return Mission(kMission); }
    engine::SceneObject* Bay() { return ThisMission().carParkingMarker.get(); }
    // The newest vehicle is the one being driven. Parking replaces it, so call this again after
    // each Park and do not keep the pointer.
    engine::SceneObject* Car() { return transport::NewestGroundVehicle(world); }
    // Finds the scene copy made from a prefab path by taking the part after the last slash: a/b
    // gives b(Clone). Without a slash rfind returns npos, and adding 1 wraps it to 0, so the whole
    // path is used.
    engine::SceneObject* Clone(const std::string& path) {
        return world.Find(path.substr(path.rfind('/') + 1) + "(Clone)");
    }
    glm::vec3 Spawn(int i) { return ThisMission().carSpawnPositions[std::size_t(i)]->transform().position(); }
    glm::vec3 BayPlace(int i) {
        return ThisMission().CarParking_Points[std::size_t(i)]->transform().position();
    }

    // Parks the car now driven: its body stays in the bay for three seconds.
    void Park() {
        Enter(Car()->FindChild("Body"), Bay());
        // Slightly more than the three seconds needed, so the car surely counts, yet little enough
        // to keep the later timings close.
        Seconds(3.05);
    }
};

TEST_F(CarCarrierTest, ThreeCarsOneAfterAnother) {
    NMission_Controller& m = ThisMission();
    // The names are copied up front, as both carrier cars are looked up again after they should
    // have gone.
    const std::string first = m.alreadyParkedCars[0], second = m.alreadyParkedCars[1];
    ASSERT_NE(Clone(first), nullptr);
    ASSERT_NE(Clone(second), nullptr);
    EXPECT_EQ(Car()->name(), "Motorbike1(Clone)");
    EXPECT_LT(glm::distance(Car()->transform().position(), Spawn(0)), 0.5f)
        << "car 0 starts at spawn point 0";
    EXPECT_LT(glm::distance(Bay()->transform().position(), BayPlace(0)), 0.01f);

    Park();
    EXPECT_EQ(m.parkedCarsCount, 1);
    engine::SceneObject* lookAlike = Clone(m.parkedCars[0]);
    ASSERT_NE(lookAlike, nullptr);
    EXPECT_LT(glm::distance(lookAlike->transform().position(), BayPlace(0)), 0.01f);
    EXPECT_EQ(lookAlike->parent(), m.tempTrailer.get()) << "a car loaded onto the carrier rides with it";
    // The carrier empties from the back: car 1 goes with the first parked car and car 0 with the
    // second.
    EXPECT_EQ(Clone(second), nullptr) << "carrier car 1 went with the first parked car";
    EXPECT_NE(Clone(first), nullptr);
    EXPECT_FALSE(world.FindAnyByName("Motorbike1(Clone)")) << "the driven car is replaced by its look-alike";
    EXPECT_LT(glm::distance(Bay()->transform().position(), BayPlace(1)), 0.01f);
    EXPECT_EQ(Car()->name(), "Motorbike2(Clone)");
    EXPECT_LT(glm::distance(Car()->transform().position(), Spawn(1)), 0.5f)
        << "car 1 starts at spawn point 1";

    Park();
    EXPECT_EQ(Clone(first), nullptr) << "then carrier car 0";
    EXPECT_EQ(Car()->name(), "Motorbike3(Clone)");
    EXPECT_LT(glm::distance(Car()->transform().position(), Spawn(0)), 0.5f)
        << "car 2 starts at spawn point 0 again";
    EXPECT_LT(glm::distance(Bay()->transform().position(), BayPlace(2)), 0.01f);
    EXPECT_FALSE(Controller().mssionCompleteCinimatic->activeSelf());

    // The third car is the last, so no further car starts. The view changes instead: the driving
    // camera, the mission display and the bay go off and the cinematic comes on.
    Park();
    EXPECT_TRUE(Controller().mssionCompleteCinimatic->activeSelf()) << "the third car starts the cinematic";
    EXPECT_FALSE(Controller().vehicleCam->activeSelf());
    EXPECT_FALSE(Controller().transpotationMissionHolder->activeSelf());
    EXPECT_FALSE(Bay()->activeSelf());
    EXPECT_EQ(MissionComplete_Cinimatic::Instance->target.get(), Bay()) << "it circles the last bay";
    EXPECT_EQ(Bay()->GetComponent<CarParking_Point>()->count, 3);
    EXPECT_FALSE(Shown(in_game_dialogs::kMissionComplete));
    // Park ran about 0.05 s past the moment of parking, so this stands near 4.85 s, just short of
    // the five. The next 0.3 s reach about 5.15 s.
    Seconds(4.8);
    EXPECT_FALSE(Shown(in_game_dialogs::kMissionComplete));
    Seconds(0.3);
    EXPECT_TRUE(Shown(in_game_dialogs::kMissionComplete)) << "five seconds after the last car";
}

TEST_F(CarCarrierTest, LeavingBeforeThreeSecondsParksNothing) {
    engine::SceneObject* body = Car()->FindChild("Body");
    engine::Image* ring =
        Controller().transpotationMissionHolder->FindChild("ParkingProgress")->GetComponent<engine::Image>();
    Enter(body, Bay());
    Seconds(2.5);
    // The ring shows the share of the three seconds that has passed: 2.5 / 3 is about 0.83.
    EXPECT_NEAR(ring->fillAmount, 2.5f / 3.0f, 0.05f);
    Exit(body, Bay());
    EXPECT_FALSE(ring->sceneObject().activeSelf());
    // A timer that ran on after the exit would reach 3.5 s here and park the car.
    Seconds(1);
    EXPECT_EQ(ThisMission().parkedCarsCount, 0);
    Enter(body, Bay());
    Frames(1);
    // One frame fills only about 0.011 of the ring, while a kept timer would show more than 0.8.
    EXPECT_LT(ring->fillAmount, 0.05f) << "re-entering starts from 0";
    // About 2.53 s have passed since re-entering, still too few; the 0.6 s that follow bring it to
    // about 3.13 s.
    Seconds(2.5);
    EXPECT_EQ(ThisMission().parkedCarsCount, 0);
    Seconds(0.6);
    EXPECT_EQ(ThisMission().parkedCarsCount, 1);
}

// A motorbike, far narrower than the bay, counts once it stands inside the marking wherever across
// it, not only on the middle line; half outside, it does not.
TEST_F(CarCarrierTest, AMotorbikeCountsOnceItStandsInsideTheMarking) {
    const struct {
        float across; // metres right of the bay's middle line
        bool parks;
    } cases[] = {{1.6f, false}, {0.9f, true}, {-0.9f, true}};
    // The mission's counter runs on from case to case, so the expected totals are 0, 1 and 2. With
    // two cars parked the mission is not finished and the bay stays in use.
    int parked = 0;
    for (const auto& c : cases) {
        // Bay and bike are fetched anew in each round, because a parked car moves the bay on and
        // brings in the next bike. After the first case nothing has parked, so the second moves
        // the same bike.
        const engine::Transform& bay = Bay()->transform();
        engine::SceneObject* bike = Car();
        // The offset follows the bay's own right-hand direction, so it means the same however the
        // bay is turned. The bike is lined up with the bay and set down from 0.3 m above it.
        bike->transform().setPositionAndRotation(
            bay.position() + bay.right() * c.across + glm::vec3(0, 0.3f, 0), bay.rotation());
        // Clearing the velocity keeps speed from before the move from carrying the bike out of the
        // marking.
        bike->GetComponent<engine::Rigidbody>()->setVelocity(glm::vec3(0.0f));
        Seconds(3.5);
        if (c.parks) ++parked;
        EXPECT_EQ(ThisMission().parkedCarsCount, parked) << c.across << " m off the middle line";
    }
}

TEST_F(CarCarrierTest, OnlyCarsPark) {
    // The checkpoint stands in for an object that is no car; it stays longer than the three
    // seconds and still must not count.
    Enter(Controller().checkPoint.get(), Bay());
    Seconds(3.5);
    EXPECT_EQ(ThisMission().parkedCarsCount, 0);
}

TEST_F(CarCarrierTest, TheRingStandsStillWhileTheGameIsPaused) {
    Enter(Car()->FindChild("Body"), Bay());
    Seconds(1);
    // Frames still run during these five seconds, but scaled time does not advance, so the parking
    // time stays at 1 s.
    world.time().timeScale = 0.0f;
    Seconds(5);
    EXPECT_EQ(ThisMission().parkedCarsCount, 0);
    world.time().timeScale = 1.0f;
    // The second before the pause counts: 1 + 2.1 = 3.1 s. If the pause had reset the time, 2.1 s
    // would not be enough.
    Seconds(2.1);
    EXPECT_EQ(ThisMission().parkedCarsCount, 1);
}

// The completion camera keeps circling its target at 30 degrees a second.
TEST_F(CarCarrierTest, TheCinematicCirclesTheLastBay) {
    Park();
    Park();
    Park();
    // Gives the cinematic a frame to place its camera before the first measurement.
    Frames(1);
    engine::SceneObject* cam = MissionComplete_Cinimatic::Instance->cam.get();
    const glm::vec3 centre = Bay()->transform().position();
    // The angle of the camera around the bay, seen from above, in degrees from -180 to 180.
    auto bearing = [&] {
        const glm::vec3 d = cam->transform().position() - centre;
        return glm::degrees(std::atan2(d.x, d.z));
    };
    // Only x and z are used, so the camera's height does not enter the radius.
    const float radius = glm::length(
        glm::vec2(cam->transform().position().x - centre.x, cam->transform().position().z - centre.z));
    const float before = bearing();
    Seconds(1);
    float turned = bearing() - before;
    // The bearing jumps at 180 degrees. Going from 170 to -160 gives -330, and adding 360 restores
    // the true turn of 30.
    if (turned < -180.0f) turned += 360.0f;
    if (turned > 180.0f) turned -= 360.0f;
    // The sign is dropped because the test does not fix which way round the camera goes.
    EXPECT_NEAR(std::abs(turned), 30.0f, 1.5f);
    const glm::vec3 d = cam->transform().position() - centre;
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), radius, 0.05f);
    // A dot product above 0.99 means the view is within about 8 degrees of the bay's centre.
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(centre - cam->transform().position())),
              0.99f)
        << "looking at the bay";
}

} // namespace
