// The HUD's buttons: reset the vehicle, pause, and the fill-power offer.
#include "engine/ui/button.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Presses real HUD buttons in the loaded scene. Overturn changes rotation alone, so a height read
// after it is still the height before the reset.
class HudTest : public MainSceneTest {
  protected:
    // Hands back the button's own answer, so a test can also expect a refused press. The name must
    // belong to an object in the scene that carries a Button.
    bool Press(const char* button) {
        return world.FindAnyByName(button)->GetComponent<engine::Button>()->Press();
    }
    // Tips the vehicle onto its side, facing `heading` degrees.
    static void Overturn(engine::SceneObject* vehicle, float heading) {
        const glm::quat facing = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
        // The right-hand rotation applies first: a 90 degree roll about the vehicle's forward
        // axis, then the turn to the heading. Up ends horizontal while forward keeps the heading,
        // so the heading can still be compared after the reset.
        vehicle->transform().setRotation(facing * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    }
    static void ExpectUprightFacing(engine::SceneObject* vehicle, float heading, float height) {
        const glm::vec3 up = vehicle->transform().up(), forward = vehicle->transform().forward();
        EXPECT_GT(up.y, 0.99f) << "upright";
        // Headings run from +Z towards +X: 90 gives (1, 0, 0) and 180 gives (0, 0, -1). The 0.999
        // limit leaves about 2.5 degrees of error.
        const glm::vec3 wanted{std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))};
        EXPECT_GT(glm::dot(forward, wanted), 0.999f) << "same heading";
        EXPECT_NEAR(vehicle->transform().position().y, height, 0.3f) << "lifted";
    }
};

TEST_F(HudTest, ResetPutsTheTruckBackOnItsWheels) {
    Load(7);
    StartPlaying();
    engine::SceneObject* truck = Controller().selectedTruck.get();
    Overturn(truck, 90.0f);
    // Read before the press, since the reset is expected to lift the truck by 3. No frame runs
    // between press and check, so the truck has no time to fall.
    const float before = truck->transform().position().y;
    ASSERT_TRUE(Press("ResetVehicle"));
    ExpectUprightFacing(truck, 90.0f, before + 3.0f);
}

TEST_F(HudTest, ResetPutsTheHelicopterLevel) {
    Load(8);
    StartPlaying();
    engine::SceneObject* heli = transport::ControlledVehicle(Controller());
    ASSERT_EQ(heli, Mission(8).tempHeli.get());
    Overturn(heli, 180.0f);
    const float before = heli->transform().position().y;
    ASSERT_TRUE(Press("ResetVehicle"));
    ExpectUprightFacing(heli, 180.0f, before + 3.0f);
}

TEST_F(HudTest, PauseAndFillPowerOpenTheirDialogs) {
    Load(7);
    StartPlaying();
    ASSERT_TRUE(Press("Pause"));
    EXPECT_TRUE(Shown(in_game_dialogs::kPaused));
    EXPECT_FALSE(Press("FillPower")) << "not offered at full health";
    // Called directly, so the offer can be tested without first damaging the vehicle.
    Controller().EnableFillPowerMethod();
    ASSERT_TRUE(Press("FillPower"));
    EXPECT_TRUE(Shown(in_game_dialogs::kIncreaseHealth));
    Controller().DisableFillPowerMethod();
    EXPECT_FALSE(Controller().FillPowerButton->activeSelf());
}

// Only a truck tows a trailer it can let go of; the other missions show no detach button.
TEST_F(HudTest, TheDetachButtonShowsOnlyInTruckMissions) {
    const std::pair<int, bool> cases[] = {{4, true},  {1, false}, {2, false}, {3, false},
                                          {5, false}, {7, true},  {27, true}};
    for (auto [mission, shown] : cases) {
        SCOPED_TRACE(mission);
        Load(mission);
        StartPlaying();
        EXPECT_EQ(Shown("DetachTrailer"), shown) << Mission(mission).currentMissionType;
    }
    // Moving on in the same scene from a truck mission to a helicopter flight hides it.
    Load(7);
    StartPlaying();
    // NextMission takes no argument: the number has to be in the manager before the call.
    Game_Manager::Instance()->missionNumber = 8;
    Controller().NextMission();
    Frames(2);
    EXPECT_FALSE(Shown("DetachTrailer"));
}

TEST_F(HudTest, TheCinematicHidesTheHudUntilTheNextMission) {
    Load(1);
    StartPlaying();
    Controller().PlayCinimaticEnd();
    EXPECT_FALSE(Controller().transpotationMissionHolder->activeSelf());
    Game_Manager::Instance()->missionNumber = 2;
    Controller().NextMission();
    EXPECT_TRUE(Controller().transpotationMissionHolder->activeSelf()) << "the next mission has its HUD";
    EXPECT_FALSE(Controller().mssionCompleteCinimatic->activeSelf());
}

} // namespace
