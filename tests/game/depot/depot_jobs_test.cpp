// The depot's job list played in its scene: where it starts, how each job is set up, the truck
// handed over between jobs, the purse paid and spent at the fuel station, and what is logged.
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/dialogs/FuelDialog_Script.h"
#include "game/dialogs/Objective_Dialog.h"
#include "game/guidance/PathFollower.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "tests/game/depot/depot_fixture.h"
#include "tests/support/game_frame.h"

namespace {

// The stored unlock is an index into the 15 jobs. 3 starts job 3 with just that mission's object
// active, while 40 lies past the end and is brought down to 14.
TEST_F(DepotTest, StartsAtTheHighestUnlockedJobCappedAtTheLast) {
    Load(3);
    EXPECT_EQ(JobNumber(), 3);
    EXPECT_TRUE(Shown(in_game_dialogs::kObjective));
    EXPECT_TRUE(world.FindAnyByName(in_game_dialogs::kObjective)
                    ->GetComponent<Objective_Dialog>()
                    ->truckObjectDialog->activeSelf())
        << "job 3 tows a trailer";
    EXPECT_TRUE(Handler().missions[3]->activeSelf());
    EXPECT_FALSE(Handler().missions[2]->activeSelf());
    Load(40);
    EXPECT_EQ(JobNumber(), 14);
}

// Each job is loaded afresh by storing its own number as the highest unlocked, so a broken job
// does not keep the later ones from being reached by play. Even numbers are car-loading jobs and
// odd ones are truck jobs, and the two set up opposite markers.
TEST_F(DepotTest, EveryJobIsSetUp) {
    const auto& jobs = depot_content::Current().jobs;
    ASSERT_EQ(jobs.size(), 15u);
    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE("job " + std::to_string(n));
        Load(n);
        ASSERT_EQ(JobNumber(), n);
        Mission_Handler& job = Job();
        EXPECT_EQ(job.sceneObject().name(), jobs[std::size_t(n)].name);
        // The countdown is compared as the player reads it. For example, 1 minute and 30 seconds
        // make 90, which prints as "01:30".
        const int time = jobs[std::size_t(n)].minutes * 60 + jobs[std::size_t(n)].seconds;
        char countdown[32];
        std::snprintf(countdown, sizeof countdown, "%02d:%02d", time / 60, time % 60);
        EXPECT_EQ(Handler().mission_time_text->text, countdown);
        EXPECT_EQ(Game_Manager::Instance()->isCarTransportMission, n % 2 == 0);
        ASSERT_EQ(job.trailers.size(), n == 11 ? 2u : 1u);
        EXPECT_EQ(job.trailers[0]->name(), "CarTrailer(Clone)");
        auto* body = job.trailers[0]->GetComponent<engine::Rigidbody>();
        if (n % 2 == 0) {
            EXPECT_EQ(Handler().selectedTruck.get(), nullptr);
            ASSERT_NE(Followed(), nullptr);
            // Takes the part after the slash, so "Cars/SportsCar1" gives "SportsCar1(Clone)". A
            // name without a slash would be used whole, because `npos + 1` wraps round to 0.
            EXPECT_EQ(Followed()->name(), job.cars[0].substr(job.cars[0].find('/') + 1) + "(Clone)");
            EXPECT_TRUE(Handler().carParkingMarker->activeSelf());
            EXPECT_FALSE(Handler().endParkingPoint->activeSelf());
            // While cars are being loaded the trailer is frozen in place. In a truck job the same
            // kind of trailer must have no constraints, or it could not be towed.
            EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
        } else {
            ASSERT_NE(Handler().selectedTruck.get(), nullptr);
            EXPECT_EQ(Followed(), Handler().selectedTruck.get());
            EXPECT_TRUE(Handler().endParkingPoint->activeSelf());
            EXPECT_FALSE(Handler().carParkingMarker->activeSelf());
            EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::None);
            EXPECT_EQ(Handler().trafficSpwaner->parent(), Handler().selectedTruck.get());
            // The handler has one drop-off marker for the whole list, so it has to be moved to the
            // running job's ending position.
            EXPECT_LT(glm::distance(Handler().endParkingPoint->transform().position(),
                                    job.endingPosition->transform().position()),
                      0.01f);
            // Counts the trailer's direct children whose names begin with "Carrier". `find` must
            // return 0, so a name with the word further in does not count.
            std::size_t loaded = 0;
            for (std::size_t i = 0; i < job.trailers[0]->childCount(); ++i)
                loaded += job.trailers[0]->child(i)->name().find("Carrier") == 0;
            EXPECT_EQ(loaded, job.cars.size()) << "the load rides on the trailer";
        }
        if (n == 11) {
            EXPECT_EQ(job.trailers[1]->name(), "IronTrailer(Clone)");
        }
    }
}

TEST_F(DepotTest, TheTruckIsHandedOverBetweenJobsAndTheTrafficStays) {
    Load(1);
    // Held as `Ref`, which tests false once its object is destroyed. A plain pointer could not
    // show that the truck has gone and the spawner has not.
    engine::Ref<engine::SceneObject> first = Handler().selectedTruck.get();
    engine::Ref<engine::SceneObject> traffic = Handler().trafficSpwaner.get();
    Deliver();
    // Gives the handler time to take up the delivery and set up the next job before anything is
    // checked.
    Frames(2);
    EXPECT_EQ(JobNumber(), 2);
    EXPECT_FALSE(first) << "the delivered job's truck is gone";
    ASSERT_TRUE(traffic) << "the traffic spawner was taken off the truck before it went";
    EXPECT_TRUE(traffic->activeInHierarchy());
    // Job 2 has no truck to carry the spawner, so it waits under that job's own spawn point. It
    // goes back under a truck when job 3 starts.
    EXPECT_EQ(traffic->parent(), Handler().spwanPoints[2].get());
    ParkEveryCar();
    Frames(2);
    ASSERT_EQ(JobNumber(), 3);
    engine::SceneObject* second = Handler().selectedTruck.get();
    ASSERT_NE(second, nullptr) << "the scene brings the next job's truck";
    EXPECT_EQ(traffic->parent(), second);
    EXPECT_EQ(Followed(), second);
    EXPECT_NE(second->GetComponent<PathFollower>(), nullptr) << "guided along its route";
}

// Follows the money from one job into the next: job 0 pays 400, the panel shows it, and the
// station in job 1 takes 300 of it.
TEST_F(DepotTest, AJobPaysThePurseUnlocksTheNextAndTheFuelStationSpendsIt) {
    Load(0);
    ParkEveryCar();
    Frames(2);
    EXPECT_EQ(prefs->GetInt("PlayerEarning"), depot_content::Current().jobs[0].reward);
    EXPECT_EQ(prefs->GetInt("LevelLocked"), 1);
    EXPECT_TRUE(Shown("JobDoneDialog"));
    EXPECT_EQ(
        world.FindAnyByName("JobDoneDialog")->FindChild("Card/Reward")->GetComponent<engine::Text>()->text,
        "$400");
    ASSERT_TRUE(
        world.FindAnyByName("JobDoneDialog")->FindChild("Card/Ok")->GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(Shown("JobDoneDialog"));

    // Job 1: the truck drives in under the fuel station's canopy.
    engine::SceneObject* truck = Handler().selectedTruck.get();
    ASSERT_NE(truck, nullptr);
    // The trigger is entered by the "Body" child where the truck has one, otherwise by the truck
    // itself. The fixture picks its colliders in the same way.
    Enter(truck->FindChild("Body") ? truck->FindChild("Body") : truck, world.FindAnyByName("FuelStation"));
    ASSERT_TRUE(Shown(in_game_dialogs::kFuel));
    auto& fuel = *world.FindAnyByName(in_game_dialogs::kFuel)->GetComponent<FuelDialog_Script>();
    fuel.Buttons("Plus");
    fuel.Buttons("Plus");
    fuel.Buttons("Plus");
    fuel.Buttons("Fill");
    EXPECT_EQ(prefs->GetInt("PlayerEarning"), 100) << "three steps of 100 bought";
    EXPECT_FALSE(Shown(in_game_dialogs::kFuel));
}

TEST_F(DepotTest, CompletingAnEarlierJobAgainLeavesTheUnlockAloneAndTheLastStaysFinished) {
    prefs->SetInt("LevelLocked", 5);
    Load(5);
    // The number is changed after loading, so the handler finishes job 4 while 5 is stored.
    // Finishing 4 unlocks 5 at most, and the stored value must not move.
    Game_Manager::Instance()->mission_no = 4; // replaying an earlier job
    Handler().SetNextMission();
    EXPECT_EQ(prefs->GetInt("LevelLocked"), 5);
    // Job 14 is even, so it ends by parking cars. There is no job 15, so both the job number and
    // the stored unlock have to stay at 14.
    Load(14);
    ParkEveryCar();
    Frames(2);
    EXPECT_EQ(JobNumber(), 14) << "the last job does not advance";
    EXPECT_EQ(prefs->GetInt("LevelLocked"), 14);
    Seconds(2);
    EXPECT_FALSE(Shown(in_game_dialogs::kMissionFailed)) << "a finished job never times out";
}

TEST_F(DepotTest, TimeUpOpensTheFailureDialogAndTheDepotCountsAsTransport) {
    Load(0);
    Handler().Buttons("Pause");
    EXPECT_TRUE(Shown(in_game_dialogs::kPaused));
    world.FindAnyByName(in_game_dialogs::kPaused)->SetActive(false);
    // The pause dialog was hidden directly and not through its own buttons, so the time scale is
    // set to 1 here for the countdown to run.
    world.time().timeScale = 1.0f;
    // This wait must outlast job 0's countdown. If that job is given more time in the job file,
    // the wait has to grow with it.
    Seconds(91);
    EXPECT_TRUE(Shown(in_game_dialogs::kMissionFailed));
    bool transport = false, parking = false;
    // The flags gather over all the logged events: one transport event is enough to pass, and a
    // single parking, city or classic event is enough to fail.
    for (const auto& e : engine::Analytics::TakeRecent()) {
        transport |= e.find("_Transport") != std::string::npos;
        parking |= e.find("Parking") != std::string::npos || e.find("_City") != std::string::npos ||
                   e.find("_Classic") != std::string::npos;
    }
    EXPECT_TRUE(transport) << "pause and failure log their transport events";
    EXPECT_FALSE(parking);
}

// The marker starts at node 0 and moves one node on each time the truck enters it. With three
// nodes, the first two entries move it to nodes 1 and 2, and the third hides it.
TEST_F(DepotTest, TheCheckpointsLeadTheTruckAlongItsRoute) {
    Load(1);
    Frames(2);
    engine::SceneObject* truck = Handler().selectedTruck.get();
    auto* guide = truck->GetComponent<PathFollower>();
    ASSERT_NE(guide, nullptr);
    const std::size_t stops = guide->m_Path.nodePositions.size();
    ASSERT_GE(stops, 3u);
    engine::SceneObject* marker = Handler().checkPoint.get();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_LT(glm::distance(marker->transform().position(),
                            Job().startingTrailerPositions[0]->transform().position()),
              0.01f)
        << "first at the trailer, the node nearest the truck";
    for (std::size_t i = 1; i < stops; ++i) {
        Enter(marker, truck->FindChild("Body") ? truck->FindChild("Body") : truck);
        EXPECT_LT(glm::distance(marker->transform().position(), guide->m_Path.nodePositions[i]), 0.01f);
    }
    Enter(marker, truck->FindChild("Body") ? truck->FindChild("Body") : truck);
    EXPECT_FALSE(marker->activeSelf()) << "hidden after the last";
}

} // namespace

namespace {

TEST(DepotEntry, TheModeScreenLeadsToTheDepotJobs) {
    auto prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    world.setPrefs(prefs.get());
    world.LoadSceneImmediately("garage_scene");
    world.Frame(kFrame);
    engine::SceneObject* entry = world.FindAnyByName("DepotJobsButton");
    ASSERT_NE(entry, nullptr);
    // A button under an inactive object cannot be pressed, so the entry and each of its parents up
    // to the root are switched on.
    for (engine::SceneObject* o = entry; o; o = o->parent())
        o->SetActive(true); // the mode screen, as the menu opens it
    ASSERT_TRUE(entry->GetComponent<engine::Button>()->Press());
    // The press does not have to change the scene at once. The loop stops as soon as the depot is
    // active and gives up after 120 frames.
    for (int i = 0; i < 120 && world.activeSceneName() != "DepotJobs"; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(world.activeSceneName(), "DepotJobs");
}

} // namespace
