// The depot's jobs played from start to finish the way a player would, through the vehicles' own
// controls: cars driven onto the carrier, trucks backed up to their trailer and towing it to the bay.
#include "engine/traffic/traffic_spawner.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/vehicles/vehicle_controller.h"
#include "engine/vehicles/waypoint_autopilot.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/scenes/main_scene/mission_content.h"
#include "tests/game/depot/depot_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Plays jobs on top of the depot fixture. `PlayJob` picks `ParkCars` or `Tow` by whether the job
// number is even. Both steer with `Drive` and let the world run in `RunWhile`, and report trouble
// as text, so a test can say which step stopped the job.
class DepotPlayer : public DepotTest {
  protected:
    // Plays the running job; "" when it was completed, else what stopped it.
    std::string PlayJob() {
        // Kept from the start, because finishing a job moves the current number on. `Done`
        // compares against this value.
        const int n = JobNumber();
        // The last job's panel is still up over this one: the player closes it first.
        if (Shown("JobDoneDialog"))
            world.FindAnyByName("JobDoneDialog")
                ->FindChild("Card/Ok")
                ->GetComponent<engine::Button>()
                ->Press();
        // Asks for no traffic cars, so that the outcome depends on the player's vehicle and not on
        // what happens to be on the road.
        if (auto* spawner = Handler().trafficSpwaner->GetComponent<engine::TrafficSpawner>())
            spawner->carCount = 0;
        const bool carrier = n % 2 == 0;
        std::string failure = carrier ? ParkCars(n) : Tow(n);
        if (!failure.empty()) return failure;
        // A delivery is reported to the job list on the next frame.
        RunWhile([&] { return !Shown("JobDoneDialog"); }, 2);
        return Shown("JobDoneDialog") ? "" : "the job did not end";
    }

  private:
    // Either sign is enough. Most jobs move the number on when they end, but the last one stays at
    // 14, and there the flag has to tell.
    bool Done(int n) { return JobNumber() != n || Game_Manager::Instance()->isMissionDone; }
    bool Failed() { return Shown(in_game_dialogs::kMissionFailed); }

    // Hands the vehicle to an autopilot, adding one the first time and reusing it afterwards, so a
    // second call on the same truck replaces the route. A negative speed drives backwards, as
    // `Tow` does to reach the trailer.
    static void Drive(engine::SceneObject* vehicle, std::vector<glm::vec3> points, float speed, float reach) {
        auto* pilot = vehicle->GetComponent<engine::WaypointAutopilot>();
        if (!pilot) pilot = vehicle->AddComponent<engine::WaypointAutopilot>();
        pilot->waypoints = std::move(points);
        pilot->speed = speed;
        pilot->reachRadius = reach;
        vehicle->GetComponent<engine::VehicleController>()->inputSource =
            engine::VehicleInputSource::autopilot;
    }
    // Does nothing until the pilot has used up its waypoints. The input is given afresh on each
    // call, so the caller has to repeat this every frame, which `Tow` does from inside its wait
    // condition.
    static void HoldWhenThere(engine::SceneObject* vehicle) {
        auto* pilot = vehicle->GetComponent<engine::WaypointAutopilot>();
        if (pilot && pilot->finished())
            vehicle->GetComponent<engine::VehicleController>()->SetAutopilotInput(0, 0, true);
    }
    // Frames while `going` holds and nothing ended the job, at most `limit` seconds; false on failure.
    template <class Pred>
    bool RunWhile(Pred going, int limit) {
        for (int f = 0; f < FramesIn(limit); ++f) {
            // With DEPOT_TRACE set, prints the followed vehicle's position, the countdown and the
            // job flags every 30 frames, to show where a run got stuck.
            if (std::getenv("DEPOT_TRACE") && f % 30 == 0 && Followed()) {
                const glm::vec3 p = Followed()->transform().position();
                std::printf("  %s at %.1f %.1f %.1f  %s attach %d done %d\n", Followed()->name().c_str(), p.x,
                            p.y, p.z, Handler().mission_time_text->text.c_str(),
                            Game_Manager::Instance()->isTrailerAttach,
                            Game_Manager::Instance()->isMissionDone);
            }
            // Failure is looked at before the condition, so a job that timed out is never taken
            // for a finished one. Both are checked before the frame runs, so a state already
            // reached costs no time.
            if (Failed()) return false;
            if (!going()) return true;
            world.Frame(kFrame);
        }
        return false;
    }

    std::string ParkCars(int n) {
        // Read once before the loop, because after the last car `Job()` may already be the next
        // job.
        const std::size_t bays = Job().CarParking_Points.size();
        for (std::size_t c = 0; c < bays; ++c) {
            // The `Ref` turns false when the parked car is removed, and that is what ends the wait
            // below.
            engine::Ref<engine::SceneObject> car = Followed();
            if (!car) return "no car " + std::to_string(c);
            const engine::Transform& bay = Job().CarParking_Points[c]->transform();
            // The three points lie on the bay's own axis, so the car is straight before it climbs
            // in. For a bay at 0 facing forward they are at -18, -7 and 1.5, the last one slightly
            // past the middle.
            Drive(car.get(),
                  {bay.position() - bay.forward() * 18.0f, bay.position() - bay.forward() * 7.0f,
                   bay.position() + bay.forward() * 1.5f},
                  10.0f, 2.5f);
            if (!RunWhile([&] { return bool(car) && !Done(n); }, 60))
                return "car " + std::to_string(c) + " did not park";
            // The next car comes out on the frame after the last one went.
            RunWhile([&] { return !Followed() && !Done(n); }, 2);
        }
        return "";
    }

    // Works in two stages: the truck backs up until the trailer is attached, then drives the route
    // to the bay. The `Ref` matters because the truck can be destroyed when the job ends.
    std::string Tow(int n) {
        engine::Ref<engine::SceneObject> truck = Handler().selectedTruck.get();
        if (!truck || Job().trailers.empty()) return "no truck or no trailer";
        Drive(truck.get(), {Job().trailers[0]->transform().position()}, -5.0f, 1.0f);
        if (!RunWhile([&] { return !Game_Manager::Instance()->isTrailerAttach; }, 40))
            return "the truck did not couple";
        // The job's `from` names the main scene mission whose path is borrowed, so the route comes
        // from that mission's data and not from the depot's.
        const auto& borrowed = mission_content::Current()
                                   .missions[std::size_t(depot_content::Current().jobs[std::size_t(n)].from)];
        std::vector<glm::vec3> route;
        for (const auto& p : borrowed.paths[1])
            route.push_back(p.position);
        const engine::Transform& bay = Job().endingPosition->transform();
        // The truck runs ahead of its trailer, so it aims 9 units past the bay. Stopping the truck
        // at the bay itself would leave the trailer short of it.
        route.push_back(bay.position() + bay.forward() * 9.0f);
        Drive(truck.get(), route, 30.0f, 6.0f);
        if (!RunWhile(
                [&] {
                    if (truck) HoldWhenThere(truck.get());
                    return !Done(n);
                },
                240))
            return "the trailer was not delivered";
        return "";
    }
};

// Just the presence of the variable counts, so setting it to 0 turns the long run on as well.
bool allJobs() { return std::getenv("TOWLINE_ALL_DEPOT_JOBS") != nullptr; }

class OneJob : public DepotPlayer, public ::testing::WithParamInterface<int> {};

// A car-carrier job, a truck job, and the job with the second (iron) trailer.
TEST_P(OneJob, IsPlayedToTheEnd) {
    Load(GetParam());
    ASSERT_EQ(JobNumber(), GetParam());
    // Read after loading and before playing, so the check measures what this one job paid.
    const int purse = prefs->GetInt("PlayerEarning");
    const std::string failure = PlayJob();
    ASSERT_EQ(failure, "") << "job " << GetParam();
    EXPECT_EQ(prefs->GetInt("PlayerEarning"),
              purse + depot_content::Current().jobs[std::size_t(GetParam())].reward);
}

// The test names use the index, so the one ending in Job11 plays the entry that the job file calls
// Job12.
INSTANTIATE_TEST_SUITE_P(Depot, OneJob, ::testing::Values(0, 1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Job" + std::to_string(info.param);
                         });

// The scene is loaded once, and each finished job must bring up the next by itself. This covers
// the handovers that the single-job runs skip by loading straight into their job.
TEST_F(DepotPlayer, EveryJobOneAfterTheOther) {
    if (!allJobs()) GTEST_SKIP() << "set TOWLINE_ALL_DEPOT_JOBS to play the whole list";
    Load(0);
    for (int n = 0; n < 15; ++n) {
        ASSERT_EQ(JobNumber(), n);
        const std::string failure = PlayJob();
        ASSERT_EQ(failure, "") << "job " << n;
        std::printf("job %2d done, %s left\n", n, Game_Manager::Instance()->end_mission_time.c_str());
    }
    EXPECT_EQ(prefs->GetInt("LevelLocked"), 14);
}

} // namespace
