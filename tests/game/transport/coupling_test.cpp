// Coupling a trailer to the truck at the depot, the refusals, detaching and coupling again; and the
// drop-off bay that ends the delivery.
#include "engine/minimap/minimap.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/transport/Mission_Path.h"
#include "game/transport/Mission_Path_Follower.h"
#include "game/transport/Trailer_Connector.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

// Mission 4: the flatbed with the race car at the depot, to the plaza. (Mission 0 would do as well,
// but its introduction hides the HUD for the first 23 seconds.)
class CouplingTest : public MainSceneTest {
  protected:
    static constexpr int kMission = 4;
    // Plain pointers into the loaded scene, looked up again by SetUp for each test. They own
    // nothing and must not be used once a delivery has destroyed the truck and trailer.
    engine::SceneObject* truck = nullptr;
    engine::SceneObject* trailer = nullptr;
    engine::SceneObject* connector = nullptr;
    engine::SceneObject* couplingPoint = nullptr;

    void SetUp() override {
        Load(kMission);
        StartPlaying();
        truck = Controller().selectedTruck.get();
        trailer = Mission(kMission).tempTrailer.get();
        ASSERT_TRUE(truck && trailer);
        connector = truck->FindChild("Connector");
        couplingPoint = trailer->FindChild("CouplingPoint");
        ASSERT_TRUE(connector && couplingPoint);
    }

    bool Attached() const { return Game_Manager::Instance()->isTrailerAttach; }
    engine::SceneObject* Bay() { return Mission(kMission).carParkingMarker.get(); }
    engine::SceneObject* DataHolder() { return Controller().dataHolder.get(); }
    // True if no wheel collider is switched off; one disabled wheel is enough for false, so
    // EXPECT_FALSE on this shows that at least one is off, not that they all are.
    bool WheelsEnabled() {
        for (const auto& w : trailer->FindChild("Wheel Colliders")->children())
            if (!w->GetComponent<engine::WheelCollider>()->enabled()) return false;
        return true;
    }
    bool Towing() {
        return Controller().vehicleCam->GetComponent<engine::VehicleCamera>()->isTowingFraming();
    }
    bool MarkerEnabled() { return trailer->GetComponent<engine::MiniMapMarker>()->enabled(); }
    // Reports the trigger contact instead of driving the truck there, then runs a frame. The
    // ASSERT leaves only this helper when it fails, so the calling test still runs on.
    void Couple() {
        Enter(connector, couplingPoint);
        Frames(1);
        ASSERT_TRUE(Attached());
    }
    // Goes through the HUD button, so the button's wiring is tested along with the detaching
    // itself.
    void PressDetach() { world.FindAnyByName("DetachTrailer")->GetComponent<engine::Button>()->Press(); }
};

TEST_F(CouplingTest, TheCouplingPointJoinsTheTrailerToTheTruck) {
    EXPECT_FALSE(Attached());
    EXPECT_TRUE(MarkerEnabled()) << "the waiting trailer shows on the mini-map";
    EXPECT_FALSE(Bay()->activeInHierarchy());
    auto* follower = truck->GetComponent<Mission_Path_Follower>();
    // Before coupling the follower leads along Path1, the way to the trailer; the same component
    // is checked again below after the switch to Path2.
    EXPECT_EQ(follower->Mission_Path->sceneObject().name(), "Path1");

    Couple();
    EXPECT_EQ(trailer->parent(), truck);
    EXPECT_LT(glm::distance(trailer->transform().position(), connector->transform().position()), 0.3f);
    EXPECT_TRUE(trailer->GetComponent<engine::Trailer>()->enabled());
    // The waiting trailer is kinematic. Coupling must hand it over to the physics with no
    // constraints left and tie its joint to the truck's body, or it would not follow the truck.
    EXPECT_FALSE(trailer->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(trailer->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::None);
    EXPECT_EQ(trailer->GetComponent<engine::ConfigurableJoint>()->connectedBody.get(),
              truck->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(WheelsEnabled());
    EXPECT_FALSE(MarkerEnabled());
    EXPECT_TRUE(Bay()->activeInHierarchy()) << "the drop-off bay shows once coupled";
    EXPECT_TRUE(Towing()) << "the camera frames for towing";
    EXPECT_EQ(follower->Mission_Path->sceneObject().name(), "Path2")
        << "guidance switches to the delivery route";
    EXPECT_TRUE(Controller().checkPoint->activeSelf());
    // Both halves of the hitch are switched off while coupled, so they cannot trigger a second
    // coupling; detaching has to bring them back.
    EXPECT_FALSE(couplingPoint->activeSelf());
    EXPECT_FALSE(connector->activeSelf());
}

TEST_F(CouplingTest, ASecondCouplingPointIsIgnoredWhileCoupled) {
    Couple();
    engine::SceneObject* other =
        world.Instantiate("Trailers/Flatbed", {-255, 1.45f, -60}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(other, nullptr);
    Frames(1);
    auto* hitch = connector->GetComponent<Trailer_Connector>();
    // Coupling has left the connector inactive, so its handler is called directly: the refusal
    // must come from the handler's own check, not from the trigger being off.
    hitch->OnTriggerEnter(ColliderOf(other->FindChild("CouplingPoint")));
    EXPECT_EQ(hitch->trailer.get(), trailer);
    EXPECT_EQ(other->parent(), nullptr);
    // Still kinematic and without a parent, the second trailer has been left just as it was
    // created.
    EXPECT_TRUE(other->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(CouplingTest, NoCouplingAfterADelivery) {
    // Only the flag is set; truck and trailer stay where they were. The same contact that couples
    // in the other tests must now leave the trailer under the data holder.
    Game_Manager::Instance()->isMissionDone = true;
    Enter(connector, couplingPoint);
    Frames(1);
    EXPECT_FALSE(Attached());
    EXPECT_EQ(trailer->parent(), DataHolder());
    EXPECT_TRUE(connector->activeSelf());
}

TEST_F(CouplingTest, OnlyACouplingPointCouples) {
    // The body belongs to the very trailer that could be coupled, so this shows that the part
    // touched decides, not the trailer it is part of.
    Enter(connector, trailer->FindChild("Body"));
    Frames(1);
    EXPECT_FALSE(Attached());
}

TEST_F(CouplingTest, DetachUndoesTheCouplingAndTheTruckCanCoupleAgain) {
    PressDetach(); // nothing coupled: nothing changes
    EXPECT_FALSE(Attached());
    EXPECT_EQ(trailer->parent(), DataHolder());
    EXPECT_TRUE(trailer->GetComponent<engine::Rigidbody>()->isKinematic);

    Couple();
    PressDetach();
    EXPECT_FALSE(Attached());
    // Coupling took the trailer out of the data holder, and detaching does not put it back there:
    // its parent is now none, unlike after the first, empty press.
    EXPECT_EQ(trailer->parent(), nullptr) << "left standing on its own";
    EXPECT_FALSE(trailer->GetComponent<engine::Trailer>()->enabled());
    EXPECT_FALSE(trailer->GetComponent<engine::ConfigurableJoint>()->connectedBody);
    EXPECT_TRUE(MarkerEnabled());
    EXPECT_FALSE(WheelsEnabled());
    EXPECT_FALSE(Bay()->activeInHierarchy());
    EXPECT_FALSE(Towing());

    // Once the truck has pulled away, its coupling trigger and the trailer's coupling point return.
    Frames(1);
    EXPECT_FALSE(connector->activeSelf()) << "not while the hitch still sits on the kingpin";
    // The hitch comes back once there is distance between the two halves. If it returned at once,
    // the trailer just let go could be coupled again on the spot.
    truck->transform().Translate({8.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(connector->activeSelf());
    EXPECT_TRUE(couplingPoint->activeSelf());
    Enter(connector, couplingPoint);
    EXPECT_TRUE(Attached());
}

TEST_F(CouplingTest, TheDropOffBayTakesThreeSecondsAndResetsOnExit) {
    Couple();
    engine::SceneObject* bay = Bay();
    engine::SceneObject* body = trailer->FindChild("Body");
    engine::Image* ring =
        Controller().transpotationMissionHolder->FindChild("ParkingProgress")->GetComponent<engine::Image>();

    Enter(body, bay);
    EXPECT_TRUE(ring->sceneObject().activeSelf());
    Seconds(1.5);
    // The ring fills in proportion to the three seconds needed: 1.5 / 3 = 0.5.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.05f);
    Seconds(1.4);
    Exit(body, bay);
    EXPECT_FALSE(ring->sceneObject().activeSelf());
    // If leaving the bay did not stop the count, 2.9 + 1 = 3.9 seconds would have completed the
    // delivery by now.
    Seconds(1);
    EXPECT_FALSE(Game_Manager::Instance()->isMissionDone) << "2.9 s is not enough";

    Enter(body, bay);
    Frames(1);
    EXPECT_LT(ring->fillAmount, 0.05f) << "coming back starts from 0";
    // One frame and 2.9 seconds stay just short of three; the 0.2 that follows goes past it. Had
    // the first visit's 2.9 seconds been kept, the mission would be done here already.
    Seconds(2.9);
    EXPECT_FALSE(Game_Manager::Instance()->isMissionDone);
    Seconds(0.2);
    EXPECT_TRUE(Game_Manager::Instance()->isMissionDone);
    EXPECT_FALSE(bay->activeSelf());
    EXPECT_FALSE(ring->sceneObject().activeSelf());
    EXPECT_EQ(Controller().trafficSpawner->parent(), nullptr)
        << "traffic stays behind, not destroyed with the truck";
    EXPECT_TRUE(Shown(in_game_dialogs::kMissionComplete));
    // Checked a frame later, as the destroyed objects are gone only then; the controller's
    // reference to the truck then tests as false.
    Frames(1);
    EXPECT_FALSE(Controller().selectedTruck) << "the truck and its trailer are gone";
    EXPECT_EQ(world.FindWithTag("Trailer"), nullptr);
}

TEST_F(CouplingTest, OtherBodiesInTheBayDoNothing) {
    Couple();
    Enter(truck->FindChild("Body"), Bay());
    // Longer than the three seconds a trailer needs, so a count started by the truck's own body
    // would have finished.
    Seconds(3.5);
    EXPECT_FALSE(Game_Manager::Instance()->isMissionDone);
}

} // namespace
