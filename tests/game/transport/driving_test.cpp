// The world is drivable: an autopilot, no faster than a careful player, finishes a mission of each
// kind on the real roads, ramps and gangways before its countdown runs out.
#include "tests/game/transport/playthrough/mission_player.h"

namespace {

class DrivingTest : public MissionPlayerTest {
  protected:
    // The traffic is left out: the autopilot does not steer round it the way a player does.
    void Start(int mission) {
        Load(mission);
        NoTraffic();
        StartPlaying();
    }
    // Runs frames while `going` holds and time is left, at most `limitSeconds`.
    template <class Going>
    void DriveWhile(Going going, int limitSeconds) {
        for (int f = 0; f < FramesIn(limitSeconds) && going() && !Shown(in_game_dialogs::kTimeOver); ++f)
            world.Frame(kFrame);
    }
    void ParkEveryCar(int mission) {
        NMission_Controller& m = Mission(mission);
        for (std::size_t c = 0; c < m.cars.size(); ++c) {
            engine::Ref<engine::SceneObject> car = transport::NewestGroundVehicle(world);
            Pilot(car.get(), BayApproach(m.CarParking_Points[c]->transform(), car->transform()), 10.0f, 2.5f);
            DriveWhile(
                [&] {
                    KeepAutopilot(car.get());
                    return bool(car);
                },
                60);
            ASSERT_FALSE(car) << "car " << c << " of mission " << mission << " did not park";
        }
    }
};

TEST_F(DrivingTest, ThreeMotorbikesUpTheRampOntoTheCarrier) {
    Start(19);
    ParkEveryCar(19);
    EXPECT_TRUE(Controller().mssionCompleteCinimatic->activeSelf());
    EXPECT_FALSE(Shown(in_game_dialogs::kTimeOver));
}

// A limousine is too tall for the space under a car carrier's upper deck: the limousine missions load
// a carrier with one long deck, and both limousines end up on it, one behind the other.
TEST_F(DrivingTest, TwoLimousinesUpTheRampOntoTheLongCarrier) {
    for (int mission : {10, 17}) {
        SCOPED_TRACE(mission);
        Start(mission);
        NMission_Controller& m = Mission(mission);
        ASSERT_EQ(transport::NewestGroundVehicle(world)->name().rfind("Limousine", 0), 0u);
        engine::Ref<engine::SceneObject> carrier = m.tempTrailer.get();
        const std::string waiting = m.alreadyParkedCars[0].substr(m.alreadyParkedCars[0].rfind('/') + 1);
        ASSERT_TRUE(world.Find(waiting + "(Clone)"));
        ParkEveryCar(mission);
        EXPECT_FALSE(world.Find(waiting + "(Clone)")) << "the waiting limousine was the second one driven";
        EXPECT_TRUE(Controller().mssionCompleteCinimatic->activeSelf());
        EXPECT_FALSE(Shown(in_game_dialogs::kTimeOver));
        ASSERT_TRUE(carrier);
        int limousinesAboard = 0;
        for (std::size_t c = 0; c < carrier->childCount(); ++c)
            if (carrier->child(c)->name().rfind("ParkedLimousine", 0) == 0) {
                ++limousinesAboard;
                EXPECT_GT(carrier->child(c)->transform().position().y, 1.2f) << "on the deck, not the ground";
            }
        EXPECT_EQ(limousinesAboard, 2);
    }
}

TEST_F(DrivingTest, ThreeSportsCarsOverTheGangwayOntoTheFerry) {
    Start(5);
    ParkEveryCar(5);
    EXPECT_TRUE(Controller().mssionCompleteCinimatic->activeSelf());
    EXPECT_FALSE(Shown(in_game_dialogs::kTimeOver));
}

TEST_F(DrivingTest, ATruckBacksUpCouplesAndTowsToThePlaza) {
    Start(4);
    engine::Ref<engine::SceneObject> truck = Controller().selectedTruck.get();
    NMission_Controller& m = Mission(4);
    Pilot(truck.get(), {m.tempTrailer->transform().position()}, -5.0f, 1.0f);
    DriveWhile(
        [&] {
            KeepAutopilot(truck.get());
            return !Game_Manager::Instance()->isTrailerAttach;
        },
        30);
    ASSERT_TRUE(Game_Manager::Instance()->isTrailerAttach) << "reversing onto the trailer couples it";

    auto& pilot = Pilot(truck.get(), DeliveryRoute(m), 30.0f, 6.0f);
    DriveWhile(
        [&] {
            DriveThenHold(truck.get(), pilot);
            return !Game_Manager::Instance()->isMissionDone;
        },
        150);
    EXPECT_TRUE(Game_Manager::Instance()->isMissionDone) << "delivered before the countdown ran out";
    EXPECT_FALSE(Shown(in_game_dialogs::kTimeOver));
}

} // namespace
