// The dialogs in the real transport scene, driven the way the game drives them.
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/Water_Collision.h"
#include "game/state/MissionNumbering.h"
#include "game/transport/Collision_Controller.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using namespace in_game_dialogs;

// Plays missions in MainScene itself, so the buttons, the HUD and the mission objects are the
// scene's own. Tests of the dialogs over a running game start with drive(), because an open
// objective holds the time scale at 0 and the countdown would not run.
class InMainScene : public DialogTest {
  protected:
    // Mission `mission` of the scene, its objective shown (the world stands still behind it).
    void play(int mission) {
        // Number and mode are set before the load, so that the scene finds them when it starts.
        // The mode is derived from the number, which keeps the two from disagreeing.
        game().missionNumber = mission;
        game().gameMode = std::string(MissionNumbering::ModeOf(mission));
        load("MainScene");
        seconds(0.2);
    }
    // ... and the objective closed.
    void drive(int mission) {
        play(mission);
        // A failed assertion leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(press(kMessage, "MessagePanel/Panel/Ok"));
        seconds(0.6);
    }
    // Looked up at each call rather than kept, because a reload of the scene can replace the
    // controller.
    NGame_Controller& controller() const { return *NGame_Controller::Instance; }
    NMission_Controller& mission() const {
        return *controller().missions[std::size_t(game().missionNumber)]->GetComponent<NMission_Controller>();
    }
    // The car the player drives (the scene also has a parked transporter nobody drives).
    engine::VehicleController* vehicle() const {
        // The first object with a Collision_Controller supplies the vehicle, and once one is found
        // later objects are passed over. Without a match the result is null.
        engine::VehicleController* driven = nullptr;
        world.ForEachObject([&](engine::SceneObject& o) {
            if (o.GetComponent<Collision_Controller>() && !driven)
                driven = o.GetComponent<engine::VehicleController>();
        });
        return driven;
    }
    bool active(const char* name) const { return object(name)->activeInHierarchy(); }
};

TEST_F(InMainScene, TheObjectiveStopsTheWorldAndOnTheFirstMissionTheIntroductionFollowsIt) {
    play(0);
    EXPECT_TRUE(active("MessagePanel"));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(text(kMessage, "MessagePanel/Panel/TitleStrip/HeaderText"), "OBJECTIVE");
    EXPECT_EQ(text(kMessage, "MessagePanel/Panel/MessageText"), mission().objective);

    ASSERT_TRUE(press(kMessage, "MessagePanel/Panel/Ok"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("VehicleCamera"));
    EXPECT_FALSE(active("GameplayCanvas"));
    EXPECT_TRUE(active("IntroShot1"));
    EXPECT_TRUE(active("IntroCaption1"));
    // 8.1 s is just past the first shot's 8 s. The 15 s below bring the total to 23.1 s, just past
    // the end of the second shot at 8 + 15 = 23 s.
    seconds(8.1);
    EXPECT_TRUE(active("IntroShot2"));
    EXPECT_TRUE(active("IntroCaption2"));
    EXPECT_FALSE(active("IntroShot1"));
    seconds(15);
    EXPECT_TRUE(active("VehicleCamera"));
    EXPECT_TRUE(active("GameplayCanvas"));
    EXPECT_FALSE(active("IntroShot2"));
    EXPECT_FALSE(active("IntroCaptions"));
}

TEST_F(InMainScene, OnLaterMissionsClosingTheObjectiveGoesStraightBackToTheGame) {
    play(4);
    press(kMessage, "MessagePanel/Panel/Ok");
    EXPECT_TRUE(active("VehicleCamera"));
    EXPECT_TRUE(active("GameplayCanvas"));
    EXPECT_FALSE(active("IntroShot1"));
    seconds(0.6);
    EXPECT_FALSE(active("MessagePanel"));
}

TEST_F(InMainScene, TimeOverOpensItsDialogAndAVideoRestartsTheCountdownAtTwoMinutesTen) {
    drive(1);
    controller().SetTime(0, 2);
    seconds(0.9); // it runs out once the scene clock's second has turned twice
    EXPECT_FALSE(isOpen(kTimeOver));
    seconds(1.2);
    ASSERT_TRUE(isOpen(kTimeOver));
    seconds(0.3);
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);

    // Raising the event stands for a video watched to its end, so the test needs no loaded ad. The
    // same event serves each dialog that offers a video; the open one decides what the reward is.
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(isOpen(kTimeOver));
    EXPECT_TRUE(controller().isTimeStart);
    frames(1);
    EXPECT_EQ(controller().mission_time_text->text, "02:10") << "whatever the mission's own limit";
}

TEST_F(InMainScene, DrowningOpensItsDialogAndAVideoPutsTheVehicleBackAtTheStart) {
    drive(1);
    engine::VehicleController* car = vehicle();
    ASSERT_NE(car, nullptr);
    auto* collider = car->sceneObject().GetComponentInChildren<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_EQ(collider->sceneObject().tag(), "Car") << "the water knows a car by its collider's object";
    // The trigger handler is called directly with the car's collider, which spares the test a
    // drive into the water and leaves the physics step out of it.
    object("DeepWater")->GetComponent<Water_Collision>()->OnTriggerEnter(*collider);
    ASSERT_TRUE(isOpen(kDrowned));

    seconds(0.5);
    // Only the position is changed below, so this heading must still hold after the rescue, which
    // moves the car to the mission's first spawn position without turning it.
    const glm::quat heading = car->transform().rotation();
    car->transform().setPosition({270, -8, 30}); // in the sea
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_FALSE(isOpen(kDrowned));
    EXPECT_EQ(timeScale(), 1.0f);
    const glm::vec3 start = mission().carSpawnPositions.front()->transform().position();
    EXPECT_LT(glm::distance(car->transform().position(), start), 0.01f);
    EXPECT_EQ(car->transform().rotation(), heading);
}

TEST_F(InMainScene, AWreckOpensTheRepairDialogAndItsVideoRepairsTheVehicle) {
    drive(1);
    // Health and bar are two separate values, so both are emptied here and both are checked after
    // the repair; a full vehicle with an empty bar would fail the test.
    controller().vehicleHealth = 0.0f;
    controller().healthBar->fillAmount = 0.0f;
    vehicle()->GetComponent<Collision_Controller>()->IsHealthZero();
    ASSERT_TRUE(isOpen(kRepair));
    seconds(0.5);
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_FALSE(isOpen(kRepair));
    EXPECT_EQ(controller().vehicleHealth, 1.0f);
    EXPECT_EQ(controller().healthBar->fillAmount, 1.0f);
}

TEST_F(InMainScene, TheHealthRefillRepairsAndHidesTheFillPowerButton) {
    drive(1);
    // At 0.4 the vehicle is damaged but not wrecked, so the refill is reached through its HUD
    // button and not through the repair dialog.
    controller().vehicleHealth = 0.4f;
    controller().EnableFillPowerMethod();
    ASSERT_TRUE(press("GameplayCanvas", "TransportHUD/FillPower"));
    ASSERT_TRUE(isOpen(kIncreaseHealth));
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_FALSE(isOpen(kIncreaseHealth));
    EXPECT_EQ(controller().vehicleHealth, 1.0f);
    EXPECT_FALSE(controller().FillPowerButton->activeSelf());
}

TEST_F(InMainScene, RestartReloadsTheSceneAndTheMenuButtonGoesThroughTheLoader) {
    drive(1);
    controller().SetTime(0, 1);
    seconds(1.5);
    ASSERT_TRUE(isOpen(kTimeOver));
    press(kTimeOver, "Panel/Restart");
    frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
    EXPECT_EQ(timeScale(), 1.0f);

    // The reloaded scene shows its objective again, and it has to be closed before the pause
    // dialog can be tried over a running game.
    seconds(0.2);
    press(kMessage, "MessagePanel/Panel/Ok");
    open(kPaused);
    seconds(0.5);
    press(kPaused, "Panel/GoToMenu");
    frames(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"});
    // Opening the pause muted the listener, so the menu button has to bring the volume back or the
    // garage would start silent.
    EXPECT_EQ(engine::AudioOf(world).listenerVolume(), 1.0f);
}

TEST_F(InMainScene, ThePauseButtonMutesAndSlowsTheGameAndResumeBringsBothBack) {
    drive(5);
    // Discards the events reported while the mission started, so that the reading below holds the
    // pause event alone.
    events();
    ASSERT_TRUE(press("GameplayCanvas", "TransportHUD/Pause"));
    ASSERT_TRUE(isOpen(kPaused));
    EXPECT_EQ(engine::AudioOf(world).listenerVolume(), 0.0f);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Paused_Transport 5"});
    seconds(0.3);
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
    const std::string countdown = controller().mission_time_text->text;
    // Three seconds at a time scale of 0.0001 add 0.0003 s of game time, far too little to move
    // the countdown by a second.
    seconds(3);
    EXPECT_EQ(controller().mission_time_text->text, countdown) << "the countdown stands still";

    press(kPaused, "Panel/Resume");
    seconds(0.3);
    EXPECT_FALSE(isOpen(kPaused));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioOf(world).listenerVolume(), 1.0f);
}

TEST_F(InMainScene, ACompletedMissionPaysShowsTheTimeLeftAndTheNextMissionFollowsInTheScene) {
    drive(1);
    // The reward is read before completion and must be above zero, or the comparison with the
    // stored earnings would also pass if nothing were paid.
    const int reward = game().mission_reward;
    ASSERT_GT(reward, 0);
    controller().EnableMissionCompleteDialog();
    EXPECT_EQ(pref("Earning"), reward);
    EXPECT_EQ(text(kMissionComplete, "Panel/TimeLeft"), controller().mission_time_text->text);
    // The progress is stored under the name of the mode: finishing mission 1 stores 2, the number
    // of the mission that comes next.
    EXPECT_EQ(pref("Sports"), 2);
    seconds(2.4); // the two-second countdown, then the fade
    EXPECT_FALSE(isOpen(kMissionComplete));
    // The next mission starts inside the loaded scene: no load is recorded, and the object of
    // mission 1 is switched off while that of mission 2 is switched on.
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(controller().missions[1]->activeSelf());
    EXPECT_TRUE(controller().missions[2]->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(active("MessagePanel")) << "the next mission's objective";
}

TEST_F(InMainScene, AfterSportsMissionTwoTheSceneIsReloadedAtMissionThree) {
    drive(2);
    controller().EnableMissionCompleteDialog();
    seconds(2.4);
    // After mission 2 the same wait ends in a load of MainScene, unlike after mission 1. The
    // controller is fetched anew below because the scene it belonged to has been replaced.
    EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
    EXPECT_EQ(game().missionNumber, 3);
    EXPECT_TRUE(NGame_Controller::Instance->missions[3]->activeSelf());
}

} // namespace
