// What the player finds when a mission of "MainScene" starts: the caption, the truck, the load, the
// bay, the objective message and the countdown; for each of the 36 missions.
#include "engine/core/catalog.h"
#include "engine/localization/localization.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

// Starts missions directly by index and compares the scene with the mission content. Load puts the
// mission in place; Controller, Mission, Game_Manager and Message_Dialog then give the state to
// look at. The longest test loads each mission of the content in turn, picks its checks by mission
// type and ends with the countdown, where order matters: game time stands still until the
// objective is closed. Most expected values are read from the content, so they follow its changes,
// while captions and the German texts are written out.
TEST_F(MainSceneTest, TheCaptionNamesChapterAndLevel) {
    struct Case {
        int mission;
        const char* caption;
    };
    // A chapter has nine levels and both numbers count from one. Index 9 gives 9 / 9 + 1 = chapter
    // 2 and 9 % 9 + 1 = level 1; index 35 gives chapter 4, level 9.
    const Case cases[] = {
        {0, "Chapter No:  <color=red>1</color>  :  Level No <color=green>1</color>"},
        {9, "Chapter No:  <color=red>2</color>  :  Level No <color=green>1</color>"},
        {35, "Chapter No:  <color=red>4</color>  :  Level No <color=green>9</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Load(c.mission);
        EXPECT_EQ(Controller().levelNoText->text, c.caption);
    }
    EXPECT_EQ(NGame_Controller::Caption(26),
              "Chapter No:  <color=red>3</color>  :  Level No <color=green>9</color>");
    // 36 is the first index past the last mission, 35.
    EXPECT_EQ(NGame_Controller::Caption(36), "") << "no caption outside the transport missions";
}

TEST_F(MainSceneTest, AStartLogsItsMissionAndSetsThirtyFramesASecond) {
    Load(12);
    bool logged = false;
    // The event may stand anywhere among the recent ones, so the flag stays set once it has been
    // found.
    for (const std::string& e : engine::Analytics::TakeRecent())
        logged = logged || e == "Level_Start_Transport 12";
    EXPECT_TRUE(logged);
    EXPECT_EQ(world.time().targetFrameRate, 30);
}

TEST_F(MainSceneTest, TheTruckIsThePlayersChoice) {
    Load(0, 3);
    engine::SceneObject* truck = Controller().selectedTruck.get();
    ASSERT_NE(truck, nullptr);
    // The choice passed to Load counts from zero and the truck names from one, so choice 3 is
    // truck 4.
    EXPECT_EQ(truck->name(), "AmericanTruck4(Clone)");
    const glm::vec3 spawn = Mission(0).carSpawnPositions[0]->transform().position();
    EXPECT_LT(glm::distance(truck->transform().position(), spawn), 0.5f);
    EXPECT_EQ(Controller().trafficSpawner->parent(), truck) << "traffic rides with the truck";
    EXPECT_TRUE(Controller().trafficSpawner->activeInHierarchy());
}

// Every mission, from its own start: what it sets up, and the countdown waiting for the player.
TEST_F(MainSceneTest, EveryMissionSetsUpItsLoadBayObjectiveAndCountdown) {
    const auto& content = mission_content::Current();
    ASSERT_EQ(content.missions.size(), 36u);
    for (const auto& m : content.missions) {
        SCOPED_TRACE("mission " + std::to_string(m.index) + " (" + m.type + ")");
        Load(m.index);
        NMission_Controller& setUp = Mission(m.index);
        EXPECT_TRUE(Controller().missions[std::size_t(m.index)]->activeInHierarchy());
        // The first, a middle and the last mission stand for all the others; the one just loaded
        // is skipped, as it has to be active.
        for (int other : {0, 17, 35}) {
            if (other == m.index) continue;
            EXPECT_FALSE(Controller().missions[std::size_t(other)]->activeSelf());
        }
        EXPECT_EQ(Game_Manager::Instance()->missionType, m.type);
        EXPECT_EQ(Game_Manager::Instance()->mission_reward, m.reward);

        // Only HeliFlying gets the flight camera. HeliUnloading has a helicopter too but is
        // driven, so it belongs in the other branch.
        if (m.type == "HeliFlying") {
            // Fatal because the next line follows the pointer. It ends the whole test, so the
            // missions after this one are not looked at.
            ASSERT_TRUE(setUp.tempHeli);
            auto* drone = setUp.tempHeli->GetComponent<engine::DroneController>();
            ASSERT_NE(drone, nullptr);
            EXPECT_TRUE(drone->enabled()) << "the helicopter is flown";
            EXPECT_TRUE(Controller().heliCam->activeSelf());
            EXPECT_FALSE(Controller().vehicleCam->activeSelf());
        } else {
            EXPECT_TRUE(Controller().vehicleCam->activeSelf());
            EXPECT_FALSE(Controller().heliCam->activeSelf());
            EXPECT_TRUE(Controller().vehicleControls->activeSelf());
        }
        if (m.type == "HeliUnloading") {
            ASSERT_TRUE(setUp.tempHeli);
            EXPECT_FALSE(setUp.tempHeli->GetComponent<engine::DroneController>()->enabled())
                << "a dummy, not flown";
        }
        if (m.type == "TruckTransport" || m.type == "HeliShifting" || m.type == "CarLoading") {
            ASSERT_TRUE(setUp.tempTrailer);
            EXPECT_NE(setUp.tempTrailer->GetComponent<engine::Trailer>(), nullptr);
        }
        if (m.type == "TruckTransport") {
            EXPECT_TRUE(Controller().selectedTruck);
        }
        // Goes by the car list, not the type: any mission that lists cars must have one ready to
        // drive.
        if (!m.cars.empty()) {
            EXPECT_TRUE(transport::NewestGroundVehicle(world)) << "the first car to drive";
        }
        if (engine::SceneObject* driven = transport::NewestGroundVehicle(world)) {
            // The drowned dialog puts back "the first vehicle controller of the scene".
            EXPECT_EQ(&world.FindFirst<engine::VehicleController>()->sceneObject(), driven);
        }
        EXPECT_TRUE(setUp.isNewEverything) << "started from the menu, the mission brings its own load";
        // Both helicopter types carry their load on the helicopter, the others on the trailer. The
        // copies checked below must be direct children of this object.
        engine::SceneObject* carrier = m.type == "HeliFlying" || m.type == "HeliUnloading"
                                           ? setUp.tempHeli.get()
                                           : setUp.tempTrailer.get();
        for (const std::string& path : m.alreadyParkedCars) {
            // Copies are named after the last part of the path: "A/B/Car" is looked up as
            // "Car(Clone)". Without a slash, rfind returns npos, adding one wraps to 0 and the
            // whole path is used.
            engine::SceneObject* copy = world.Find(path.substr(path.rfind('/') + 1) + "(Clone)");
            ASSERT_NE(copy, nullptr) << path;
            EXPECT_EQ(copy->parent(), carrier) << path << " rides on the carrier";
        }

        ASSERT_TRUE(setUp.carParkingMarker);
        EXPECT_EQ(setUp.carParkingMarker->activeInHierarchy(), m.type != "TruckTransport")
            << "a truck's bay shows only once its trailer is coupled";
        EXPECT_LT(glm::distance(setUp.carParkingMarker->transform().position(),
                                setUp.CarParking_Points[0]->transform().position()),
                  0.01f);

        // The message is not there right after loading; these frames let it open.
        Frames(4);
        ASSERT_NE(Message_Dialog::Instance, nullptr);
        EXPECT_TRUE(Message_Dialog::Instance->messangePanel->activeInHierarchy());
        EXPECT_EQ(Message_Dialog::Instance->headerText->text, "OBJECTIVE");
        EXPECT_EQ(Message_Dialog::Instance->messageText->text, m.objective);
        EXPECT_EQ(world.time().timeScale, 0.0f);
        char shown[8];
        // A countdown starting on a full minute already shows one second less: 3:00 reads "02:59",
        // while 3:30 reads "03:30".
        std::snprintf(shown, sizeof shown, "%02d:%02d", m.seconds == 0 ? m.minutes - 1 : m.minutes,
                      m.seconds == 0 ? 59 : m.seconds);
        EXPECT_EQ(Countdown(), shown);
        // Frames go on while the time scale is 0, so an unchanged text shows that the countdown
        // follows game time.
        Seconds(2);
        EXPECT_EQ(Countdown(), shown) << "frozen while the objective is open";
        Message_Dialog::Instance->ClosePanel();
        // Slightly over two seconds, so at least one whole second is taken off. The exact text is
        // left open.
        Seconds(2.1);
        EXPECT_NE(Countdown(), shown) << "running once the objective is closed";
        EXPECT_TRUE(Controller().isTimeStart);
    }
}

// With a language chosen, the objective message and the caption speak it.
TEST_F(MainSceneTest, TheObjectiveAndCaptionAreShownInTheChosenLanguage) {
    engine::Localization& language = engine::LocalizationOf(world);
    // Chosen before loading, so the mission's texts are made in German from the start.
    ASSERT_TRUE(language.SetCurrentLanguage("German"));
    Load(12);
    Frames(4);
    ASSERT_TRUE(Shown(in_game_dialogs::kMessage));
    EXPECT_EQ(Message_Dialog::Instance->messageText->text,
              "Bring den Stahl für den neuen Hotelflügel zum Lagerhof.");
    EXPECT_EQ(Message_Dialog::Instance->headerText->text, language.Translate("OBJECTIVE"));
    // Guards the line above, which would also hold if Translate handed the key back unchanged.
    EXPECT_NE(Message_Dialog::Instance->headerText->text, "OBJECTIVE");
    // Index 12 is chapter 12 / 9 + 1 = 2, level 12 % 9 + 1 = 4, numbered as in English.
    EXPECT_EQ(Controller().levelNoText->text,
              "Kapitel Nr.:  <color=red>2</color>  :  Level Nr. <color=green>4</color>");
    // Puts English back so the choice does not outlast this test.
    language.SetCurrentLanguage("English");
}

} // namespace
