// The depot's job file and its job list are checked when they load, naming the job and the field.
#include "engine/core/content_folder.h"
#include "engine/core/world.h"
#include "game/scenes/depot_jobs/depot_content.h"
#include "game/transport/Game_Handler.h"
#include "game/transport/Mission_Handler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Builds a job document from the shipped file, lets `spoil` change it, and returns the parser's
// error text, "" when there is none. Every call starts again from the shipped values, so a case
// differs from a good file just by what its own lambda changed.
std::string Problem(const std::function<void(nlohmann::json&)>& spoil) {
    const auto loaded = depot_content::Load(engine::ContentFolder() / "depot_jobs.json");
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    const depot_content::Content shipped = loaded ? *loaded : depot_content::Content{};
    nlohmann::json j = nlohmann::json::parse(R"({"jobs": []})");
    for (const auto& job : shipped.jobs) {
        nlohmann::json o = {{"name", job.name},
                            {"from", job.from},
                            {"minutes", job.minutes},
                            {"seconds", job.seconds},
                            {"reward", job.reward}};
        // The key is written just for jobs that have a load. The parser refuses it on a job that
        // is not a truck job, as the last case below shows for job 0.
        if (!job.load.empty()) o["load"] = job.load;
        // The element is recognised by its address, since the loop has no index. `job` must
        // therefore stay a reference into `shipped.jobs`: a copy would never match, and job 11
        // would be reported for its missing offset even when unspoiled.
        if (&job == &shipped.jobs[depot_content::kIronTrailerJob])
            o["ironTrailerOffset"] = {job.ironTrailerOffset.x, job.ironTrailerOffset.y,
                                      job.ironTrailerOffset.z};
        j["jobs"].push_back(o);
    }
    spoil(j);
    return depot_content::Parse(j.dump(), "depot_jobs.json").error();
}

TEST(DepotContent, TheShippedFileReadsAndBadJobsAreNamed) {
    // The unspoiled document has to parse without error. Otherwise a case below could fail for a
    // reason that has nothing to do with its own change.
    EXPECT_EQ(Problem([](nlohmann::json&) {}), "");
    // Positions count from 0 and names from 1, so `jobs[2]` is Job3. Even positions borrow
    // car-loading missions and odd ones truck missions, which is why the same field `from` fails
    // differently for jobs 0 and 1.
    struct Case {
        std::function<void(nlohmann::json&)> spoil;
        std::string message;
    } cases[] = {
        {[](auto& j) { j["jobs"].erase(0); }, "depot_jobs.json: jobs: 14 jobs, not 15"},
        {[](auto& j) { j["jobs"][2]["reward"] = "lots"; },
         "jobs[2] (Job3): reward: missing or not a whole number"},
        {[](auto& j) { j["jobs"][4]["seconds"] = 75; }, "jobs[4] (Job5): minutes/seconds: not a countdown"},
        {[](auto& j) { j["jobs"][0]["from"] = 0; },
         "jobs[0] (Job1): from: mission 0 is not a car-loading mission"},
        {[](auto& j) { j["jobs"][1]["from"] = 6; }, "jobs[1] (Job2): from: mission 6 is not a truck mission"},
        {[](auto& j) { j["jobs"][2]["from"] = 1; },
         "jobs[2] (Job3): from: mission 1 loads a Trailers/DoubleDecker"},
        {[](auto& j) { j["jobs"][3]["colour"] = "red"; }, "jobs[3] (Job4): colour: unknown field"},
        {[](auto& j) { j["jobs"][11].erase("ironTrailerOffset"); },
         "jobs[11] (Job12): ironTrailerOffset: missing"},
        {[](auto& j) { j["jobs"][0]["load"] = {"Carrier/CarrierSportsCar1"}; },
         "jobs[0] (Job1): load: only truck"},
    };
    for (const Case& c : cases) {
        const std::string error = Problem(c.spoil);
        // The message need only be part of the error, so the parser may put the file name before
        // it or more detail after it.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(DepotContent, AJobListThatCannotBeSetUpNamesTheMissionAndTheField) {
    engine::World world;
    auto* handler = world.CreateObject("GameHandler")->AddComponent<Game_Handler>();
    // Makes Job1 and Job2 at positions 0 and 1. Each job's own object doubles as its trailer
    // position and spawn points, which gives the handler's lists one entry for each mission
    // without building a scene.
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* o = world.CreateObject("Job" + std::to_string(i + 1));
        auto* job = o->AddComponent<Mission_Handler>();
        job->minutes = 1;
        job->startingTrailerPositions.emplace_back(o);
        handler->missions.emplace_back(o);
        handler->spwanPoints.emplace_back(o);
        handler->truckSpawnPoints.emplace_back(o);
    }
    // The first job gets one car for two parking points, so it falls short by one. The second gets
    // neither rewards nor an ending position.
    auto* carrier = handler->missions[0]->GetComponent<Mission_Handler>();
    carrier->trailerRewards = {100};
    carrier->cars = {"Cars/SportsCar1"};
    carrier->carSpawnPositions.emplace_back(&carrier->sceneObject());
    carrier->CarParking_Points = {&carrier->sceneObject(), &carrier->sceneObject()};
    carrier->carParkingMarker = &carrier->sceneObject();
    // One call gathers the faults of both missions in a single string, so each expected fault is
    // searched for separately and their order does not matter.
    const std::string faults = handler->CheckMissions();
    EXPECT_NE(faults.find("mission 0 (Job1): cars: fewer than CarParking_Points"), std::string::npos)
        << faults;
    EXPECT_NE(faults.find("mission 1 (Job2): trailerRewards: empty"), std::string::npos) << faults;
    EXPECT_NE(faults.find("endingPosition: missing"), std::string::npos) << faults;
}

} // namespace
