/*
 * Follows a level from entering the bay to the next scene. Three unbroken seconds in the bay fill
 * the ring and switch to the cinematic camera, six more seconds of circling bring up the
 * completion dialog, and its countdown then pays the reward and loads what comes next. The tests
 * move the car in and out through the fixture and advance game time, so the checks depend on the
 * seconds added up so far.
 */
#include "engine/render/particle_system.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/transport/MissionComplete_Cinimatic.h"
#include "tests/game/parking/parking_fixture.h"

#include <glm/gtx/norm.hpp>

namespace {

class ParkingInTheBay : public ParkingSceneTest {
  protected:
    ParkingInTheBay() { play(ParkingMode::classic, 0, 0); }

    engine::Image& progress() const { return *manager().paringImg; }
    bool progressShown() const { return progress().sceneObject().activeInHierarchy(); }
    // The switch to the cinematic camera is the sign that the car counts as parked.
    bool parked() const { return active(manager().cienmaticCamera); }
};

TEST_F(ParkingInTheBay, TheRingFillsOverThreeSecondsAndTheCarCountsAsParked) {
    EXPECT_FALSE(progressShown());
    driveIntoBay();
    EXPECT_TRUE(progressShown());
    EXPECT_TRUE(bay()->isParking);
    EXPECT_EQ(progress().fillAmount, 0.0f);
    seconds(1.5);
    EXPECT_NEAR(progress().fillAmount, 0.5f, 0.02f);
    EXPECT_FALSE(parked());
    seconds(1.4);
    EXPECT_FALSE(parked()) << "a tenth of a second short of three";
    seconds(0.1);
    EXPECT_TRUE(parked());
    EXPECT_EQ(bay()->count, 1);
    EXPECT_FALSE(bay()->isParking);
    EXPECT_FALSE(progressShown());
}

TEST_F(ParkingInTheBay, LeavingBeforeThreeSecondsRestartsFromZero) {
    driveIntoBay();
    seconds(2.5);
    leaveBay();
    EXPECT_FALSE(progressShown());
    EXPECT_FALSE(bay()->isParking);
    seconds(2);
    EXPECT_FALSE(parked()) << "the timer stopped with the car outside";

    driveIntoBay();
    EXPECT_EQ(progress().fillAmount, 0.0f);
    // Five seconds in the bay altogether, but only 2.5 of them in this visit, so the car is not
    // parked yet.
    seconds(2.5);
    EXPECT_FALSE(parked()) << "the second visit counts from 0, not from 2.5 s";
    seconds(0.5);
    EXPECT_TRUE(parked());
}

TEST_F(ParkingInTheBay, OnlyCarsStartOrStopTheTimer) {
    engine::SceneObject* cone = manager().currentLevel->FindChild("Hurdles/ConeLane")->child(0);
    ASSERT_NE(cone, nullptr);
    engine::Collider* other = colliderOf(cone);
    auto& physics = engine::PhysicsOf(world);
    // Sends the bay a trigger contact from a cone directly, without moving anything.
    physics.SimulateTriggerEnter(*other, *colliderOf(&bay()->sceneObject()));
    EXPECT_FALSE(bay()->isParking) << "a cone is not a car";

    driveIntoBay();
    // The cone leaves while the car is still inside. Handling every exit alike would stop the
    // car's timer here.
    physics.SimulateTriggerExit(*other, *colliderOf(&bay()->sceneObject()));
    EXPECT_TRUE(bay()->isParking) << "a cone leaving does not stop the car's timer";
    seconds(3);
    EXPECT_TRUE(parked());
}

TEST_F(ParkingInTheBay, WhileTheGameIsPausedTheRingStandsStill) {
    driveIntoBay();
    seconds(1);
    const float fill = progress().fillAmount;
    // With the time scale at zero, the five seconds that follow add nothing to the timer.
    world.time().timeScale = 0.0f;
    seconds(5);
    EXPECT_EQ(progress().fillAmount, fill);
    EXPECT_FALSE(parked());
    world.time().timeScale = 1.0f;
    // One second before the pause and two after it make up the three.
    seconds(2);
    EXPECT_TRUE(parked());
}

TEST_F(ParkingInTheBay, TheCameraCirclesTheCarAndTheDialogOpensSixSecondsLater) {
    // Held as a reference and not a raw pointer, so the last check can also tell whether the
    // dialog still exists.
    const engine::Ref<engine::SceneObject> dialog = manager().completeDilog;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->name(), in_game_dialogs::kParkingComplete);
    driveIntoBay();
    seconds(3);
    ASSERT_TRUE(parked());
    EXPECT_FALSE(active(manager().mainCamera));
    ASSERT_NE(MissionComplete_Cinimatic::Instance, nullptr);
    EXPECT_EQ(MissionComplete_Cinimatic::Instance->target.get(), car());
    const glm::vec3 carAt = car()->transform().position();
    const glm::vec3 cameraAt = manager().cienmaticCamera->transform().position();
    EXPECT_NEAR(cameraAt.y - carAt.y, 20.0f, 0.5f) << "starts 20 above the car";
    // Measured on the ground plane only: the camera circles 15 away from the car while standing 20
    // above it.
    EXPECT_NEAR(glm::distance(glm::vec2(cameraAt.x, cameraAt.z), glm::vec2(carAt.x, carAt.z)), 15.0f, 0.5f);
    EXPECT_NE(find("EndParticles(Clone)"), nullptr) << "the celebration bursts at the car";
    EXPECT_NEAR(glm::distance(find("EndParticles(Clone)")->transform().position(), carAt), 0.0f, 0.5f);

    seconds(4);
    const glm::vec3 later = manager().cienmaticCamera->transform().position();
    EXPECT_GT(glm::distance(later, cameraAt), 5.0f) << "the camera goes on circling";
    // 5.9 s of the cinematic have passed here; the three frames below carry it over the six.
    seconds(1.9);
    EXPECT_FALSE(dialog->activeInHierarchy()) << "not before 6 s";
    frames(3);
    EXPECT_TRUE(dialog && dialog->activeInHierarchy());
}

TEST_F(ParkingInTheBay, TheDialogPays500AndTheNextLevelLoads) {
    prefs->SetInt("Earning", 200);
    driveIntoBay();
    // Three seconds of parking, six of cinematic and two of countdown make 11, with half a second
    // to spare.
    seconds(11.5); // the cinematic, then the two-second countdown
    EXPECT_EQ(pref("Earning"), 700);
    EXPECT_EQ(pref("classicLevels"), 1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"ParkingScene"});
    EXPECT_EQ(manager().currentLevel->name(), "Level2(Clone)");
    // Missions count from zero, so 1 goes with Level2.
    EXPECT_EQ(Game_Manager::Instance()->missionNumber, 1);
}

TEST_F(ParkingInTheBay, AfterTheTenthLevelTheMenuFollows) {
    // Replaces the classic level the fixture began with. Index 9 is the tenth level, after which
    // the menu loads and not another parking scene.
    play(ParkingMode::city, 9, 0);
    driveIntoBay();
    seconds(11.5); // the cinematic, then the two-second countdown
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"});
    EXPECT_EQ(pref("cityLevels"), 10);
}

} // namespace
