// Missions played one after the other in the same scene: a load left by one mission is taken over by
// the next, a delivery does not block the next coupling, and the helicopter rules of missions 14, 23
// and 24 meet the helicopter they expect.
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicles/drone_controller.h"
#include "game/world/PAUI_Joystick.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

// Plays one mission to its complete dialog, lets the scene move on by itself and checks what the
// following mission finds there. Each test loads a mission, starts play and ends it by having
// vehicles enter markers and stay there for some seconds; GoOn then waits for the switch and
// closes the new objective. Objects of the earlier mission are remembered as plain pointers, so a
// test can tell whether the same object was taken over or another one made. The joystick tests
// work through Stick instead, either with pointer events on pixels worked out by On or by looking
// at the sticks' listeners.
class SequenceTest : public MainSceneTest {
  protected:
    // The complete dialog counts the mission and moves the scene on to the next one by itself; then
    // the next objective is read and closed.
    void GoOn(int finished) {
        engine::SceneObject* next = Controller().missions[std::size_t(finished + 1)].get();
        // Stops at the first frame in which the next mission is active and gives up after 600, so
        // a switch that never comes fails at the assertion below instead of hanging. That
        // assertion leaves only this helper; the calling test still runs on.
        for (int i = 0; i < 600 && !next->activeSelf(); ++i)
            world.Frame(kFrame);
        ASSERT_TRUE(next->activeSelf()) << "the complete dialog went on to mission " << finished + 1;
        EXPECT_FALSE(Controller().missions[std::size_t(finished)]->activeSelf());
        // The objective message needs a few frames before it is there to be closed. One more frame
        // then runs with it closed, before the caller's own checks.
        Frames(4);
        Message_Dialog::Instance->ClosePanel();
        Frames(1);
    }
    void ParkEveryCar(int mission) {
        NMission_Controller& m = Mission(mission);
        for (std::size_t i = 0; i < m.cars.size(); ++i) {
            // Vehicle and marker are looked up anew on each pass, because parking one car makes
            // the next one current. Keeping those of the first pass would send the same car in
            // again.
            Enter(transport::NewestGroundVehicle(world)->FindChild("Body"), m.carParkingMarker.get());
            Seconds(3.05);
        }
        // The dialog follows the last car only after the mission's own delay, so the wait is taken
        // from that field with a tenth of a second on top.
        Seconds(m.cinimaticDelay + 0.1);
        ASSERT_TRUE(Shown(in_game_dialogs::kMissionComplete));
    }
    // Both lookups are dereferenced unchecked: the name must belong to an object in the scene that
    // carries a joystick.
    PAUI_Joystick& Stick(const char* name) { return *world.FindAnyByName(name)->GetComponent<PAUI_Joystick>(); }
    // Window pixel at a fraction of a joystick's base: (0, 0) its lower-left corner, (1, 1) its upper-right.
    glm::vec2 On(const char* stick, glm::vec2 fraction) {
        std::vector<engine::UiDrawItem> items;
        engine::UiOf(world).CollectDrawList(items);
        // Window y grows downwards while the fraction grows upwards, so y is counted back from the
        // lower edge. With bounds from y 500 to 700, fraction 1 gives 700 - 200 = 500, the top
        // edge, and fraction 0 gives 700.
        for (const auto& item : items)
            if (item.object == &Stick(stick).sceneObject())
                return {item.bounds.min.x + fraction.x * item.bounds.size().x,
                        item.bounds.max.y - fraction.y * item.bounds.size().y};
        ADD_FAILURE() << stick << " is not drawn";
        return {};
    }
    int Count(const std::string& name) {
        int n = 0;
        // Adds one for each object of that name, leaving out those already marked destroyed, which
        // the walk may still visit.
        world.ForEachObject([&](engine::SceneObject& o) { n += o.name() == name && !o.isDestroyed(); });
        return n;
    }
};

TEST_F(SequenceTest, MissionFourteenFliesTheHelicopterMissionThirteenUnloaded) {
    Load(13);
    StartPlaying();
    // Kept to compare addresses after the switch: only the same object can pass as taken over.
    engine::SceneObject* helicopter = Mission(13).tempHeli.get();
    ASSERT_NE(helicopter, nullptr);
    ParkEveryCar(13);
    ASSERT_EQ(Count("SlungLimousine1(Clone)"), 1) << "one limousine is still aboard";

    GoOn(13);
    NMission_Controller& next = Mission(14);
    EXPECT_FALSE(Controller().missions[13]->activeSelf());
    EXPECT_EQ(next.tempHeli.get(), helicopter) << "taken over, not spawned again";
    EXPECT_FALSE(next.isNewEverything);
    // The same count as before the switch. Zero would mean the load was lost, two that the new
    // mission added its own.
    EXPECT_EQ(Count("SlungLimousine1(Clone)"), 1) << "it keeps its load and gets no extra copy";
    EXPECT_TRUE(helicopter->GetComponent<engine::DroneController>()->enabled());
    // A kinematic body is not moved by forces, so an enabled controller alone would not show that
    // the helicopter can fly.
    EXPECT_FALSE(helicopter->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(Controller().heliCam->activeSelf());
    EXPECT_TRUE(Controller().heliControls->activeSelf());
    EXPECT_FALSE(Controller().vehicleCam->activeSelf());
    EXPECT_EQ(transport::ControlledVehicle(Controller()), helicopter);
}

TEST_F(SequenceTest, MissionTwentyFourRemovesTheTransporterWithTheHelicopterOnIt) {
    Load(23);
    StartPlaying();
    engine::SceneObject* helicopter = Mission(23).tempHeli.get();
    engine::SceneObject* transporter = world.FindAnyByName("HeliTransporter(Clone)");
    ASSERT_TRUE(helicopter && transporter);
    // The player lands on the transporter's bed and holds still there.
    Enter(helicopter, transporter->FindChild("Bed"));
    // Two seconds of holding still are enough for the strapping, which shows as the helicopter
    // becoming a child of the transporter.
    Seconds(2);
    EXPECT_EQ(helicopter->parent(), transporter) << "strapped down on the bed";
    Enter(helicopter, Mission(23).carParkingMarker.get());
    Seconds(3.1);
    ASSERT_TRUE(Shown(in_game_dialogs::kMissionComplete));

    GoOn(23);
    Frames(1);
    EXPECT_EQ(world.FindAnyByName("HeliTransporter(Clone)"), nullptr)
        << "the vehicle it sat on is gone with it";
    engine::SceneObject* dummy = Mission(24).tempHeli.get();
    ASSERT_NE(dummy, nullptr);
    // The old helicopter was a child of the removed transporter and may be gone as well, so its
    // pointer is only compared here, not followed.
    EXPECT_NE(dummy, helicopter);
    EXPECT_LT(glm::distance(dummy->transform().position(), Mission(24).heliPosition->transform().position()),
              0.01f);
    EXPECT_TRUE(Controller().vehicleCam->activeSelf()) << "unloading is done driving";
}

TEST_F(SequenceTest, ADeliveryDoesNotBlockTheNextCoupling) {
    Load(26);
    StartPlaying();
    // Reads truck and trailer afresh on each call, since the next mission may bring others, and
    // returns the game manager's flag as it stands right after the contact.
    auto couple = [&](int mission) {
        engine::SceneObject* truck = Controller().selectedTruck.get();
        Enter(truck->FindChild("Connector"), Mission(mission).tempTrailer->FindChild("CouplingPoint"));
        return Game_Manager::Instance()->isTrailerAttach;
    };
    ASSERT_TRUE(couple(26));
    Enter(Mission(26).tempTrailer->FindChild("Body"), Mission(26).carParkingMarker.get());
    Seconds(3.1);
    // The flag has to be set here first; otherwise finding it false after the switch would prove
    // nothing.
    ASSERT_TRUE(Game_Manager::Instance()->isMissionDone);
    GoOn(26); // 27: another truck mission
    EXPECT_FALSE(Game_Manager::Instance()->isMissionDone) << "the mission's start clears it";
    EXPECT_NE(Mission(27).tempTrailer.get(), nullptr)
        << "a fresh trailer: the delivered one went with its truck";
    EXPECT_TRUE(couple(27));
}

TEST_F(SequenceTest, AfterAFlightTheNextMissionDrivesAgain) {
    Load(8);
    StartPlaying();
    Enter(Mission(8).tempHeli.get(), Mission(8).carParkingMarker.get());
    Seconds(3.1);
    ASSERT_TRUE(Shown(in_game_dialogs::kMissionComplete));
    GoOn(8); // 9: a truck mission
    EXPECT_TRUE(Controller().vehicleCam->activeSelf());
    EXPECT_TRUE(Controller().vehicleControls->activeSelf());
    EXPECT_FALSE(Controller().heliCam->activeSelf());
    EXPECT_FALSE(Controller().heliControls->activeSelf());
    // Cameras and controls could switch while input still went to the helicopter, so the
    // controlled vehicle is checked as well.
    EXPECT_EQ(transport::ControlledVehicle(Controller()), Controller().selectedTruck.get());
    EXPECT_EQ(Controller().levelNoText->text, NGame_Controller::Caption(9));
}

TEST_F(SequenceTest, TwoThumbsOnTheJoysticksFlyTheHelicopter) {
    Load(8);
    StartPlaying();
    Seconds(1); // the objective message has gone
    engine::SceneObject* heli = Mission(8).tempHeli.get();
    auto* drone = heli->GetComponent<engine::DroneController>();
    EXPECT_EQ(Stick("RightJoystick").droneController.get(), drone);
    const glm::vec3 start = heli->transform().position();
    // Taken before the flight, so the distance flown is measured along the heading at the start
    // even if the helicopter turns on the way.
    const glm::vec3 forward = heli->transform().forward();
    auto& ui = engine::UiOf(world);
    // The last argument tells the two fingers apart. Finger 1 presses the middle and slides to the
    // top edge; finger 2 lands on the top edge directly, which must already count as full
    // deflection.
    ui.PointerDown(On("RightJoystick", {0.5f, 0.5f}), 1);
    ui.PointerMoved(On("RightJoystick", {0.5f, 1.0f}), 1); // forward
    ui.PointerDown(On("LeftJoystick", {0.5f, 1.0f}), 2);   // and climb, at once
    // No frame has run since the touches: the sticks pass their values on within the pointer
    // calls, and the releases below bring them back to zero in the same way.
    EXPECT_EQ(drone->driveInput, 1.0f);
    EXPECT_EQ(drone->liftInput, 1.0f);
    Seconds(2);
    const glm::vec3 moved = heli->transform().position() - start;
    EXPECT_GT(glm::dot(moved, forward), 2.0f) << "it flies forward";
    EXPECT_GT(moved.y, 1.0f) << "and climbs";
    ui.PointerUp(On("RightJoystick", {0.5f, 1.0f}), 1);
    ui.PointerUp(On("LeftJoystick", {0.5f, 1.0f}), 2);
    EXPECT_EQ(drone->driveInput, 0.0f);
    EXPECT_EQ(drone->liftInput, 0.0f);
}

TEST_F(SequenceTest, TheJoysticksLetGoOfTheHelicopterWhenTheFlightEnds) {
    Load(8);
    StartPlaying();
    for (const char* name : {"LeftJoystick", "RightJoystick"}) {
        // One listener an axis: a second one would apply each stick movement twice.
        EXPECT_EQ(Stick(name).joystickTouchX.listenerCount(), 1u) << name;
        EXPECT_EQ(Stick(name).joystickTouchY.listenerCount(), 1u) << name;
    }
    Enter(Mission(8).tempHeli.get(), Mission(8).carParkingMarker.get());
    Seconds(3.1);
    GoOn(8); // 9: a truck mission; the helicopter may go with the scene's clean-up
    Frames(2);
    for (const char* name : {"LeftJoystick", "RightJoystick"}) {
        EXPECT_EQ(Stick(name).joystickTouchX.listenerCount(), 0u) << name;
        EXPECT_EQ(Stick(name).joystickTouchY.listenerCount(), 0u) << name;
        // Nothing is compared after this call. A listener left behind would be called here with a
        // helicopter that may no longer exist.
        Stick(name).DragTo({640, 360}); // a drag on a hidden stick reaches nothing
    }
}

} // namespace
