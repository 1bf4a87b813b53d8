/*
 * Turns the text of the depot's job file into a checked list of jobs and stops at the first thing
 * wrong. Parse checks the top level and the number of jobs, readJob checks one job's fields, and
 * checkBorrowed compares the job with the city mission it names. A job's index takes part in the
 * rules: even ones are carrier jobs, odd ones truck jobs, and kIronTrailerJob has a field of its
 * own. The scene builder relies on these checks when it indexes missions and load slots.
 */
#include "game/scenes/depot_jobs/depot_content.h"

#include "engine/platform/json_file.h"
#include "game/scenes/kit/content_checks.h"
#include "game/scenes/main_scene/mission_content.h"

#include <nlohmann/json.hpp>
#include <set>

namespace depot_content {
namespace {

using json = nlohmann::json;

// A number written with a fraction, such as 2.0, is not an integer here, nor is a quoted one.
bool isInt(const json& j) { return j.is_number_integer(); }

// The city mission a job plays in must be of the job's kind, with a car carrier.
engine::Result<> checkBorrowed(int index, int from) {
    const auto& missions = mission_content::Current().missions;
    // Valid values run from 0 to the number of missions less one; with no missions loaded, each
    // job fails here.
    if (from < 0 || std::size_t(from) >= missions.size())
        return engine::Fail("from: there is no transport mission " + std::to_string(from));
    const mission_content::Mission& m = missions[std::size_t(from)];
    // The kind comes from the position in the list: job 0 is a carrier job, job 11 a truck job.
    const bool carrierJob = index % 2 == 0;
    if (carrierJob && m.type != "CarLoading")
        return engine::Fail("from: mission " + std::to_string(from) + " is not a car-loading mission");
    if (!carrierJob && m.type != "TruckTransport")
        return engine::Fail("from: mission " + std::to_string(from) + " is not a truck mission");
    // This is asked of carrier jobs alone; a truck job's mission may name another trailer.
    if (carrierJob && m.trailer != "Trailers/CarCarrier")
        return engine::Fail("from: mission " + std::to_string(from) + " loads a " + m.trailer +
                            ", not the car carrier");
    return engine::Ok();
}

engine::Result<Job> readJob(const json& j, int index) {
    Job job;
    static const std::set<std::string> known = {"name",   "from", "minutes",          "seconds",
                                                "reward", "load", "ironTrailerOffset"};
    if (!j.is_object()) return engine::Fail("a job is an object");
    // Unknown fields are refused first, so a misspelt optional field such as "load" is reported
    // instead of being ignored.
    for (const auto& [key, _] : j.items())
        if (!known.contains(key)) return engine::Fail(key + ": unknown field");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return engine::Fail("name: missing");
    job.name = j["name"];
    // Pairs each key with the member it fills, so the four required whole numbers share one check.
    for (const auto& [key, target] : {std::pair{"from", &job.from},
                                      {"minutes", &job.minutes},
                                      {"seconds", &job.seconds},
                                      {"reward", &job.reward}}) {
        if (!j.contains(key) || !isInt(j[key]))
            return engine::Fail(std::string(key) + ": missing or not a whole number");
        *target = j[key].get<int>();
    }
    // 1 minute and 30 seconds make 90 and pass; 0 and 0 make no countdown, and 60 seconds must be
    // written as 1 minute and 0 seconds.
    if (job.minutes < 0 || job.seconds < 0 || job.seconds > 59 || job.minutes * 60 + job.seconds == 0)
        return engine::Fail("minutes/seconds: not a countdown");
    if (job.reward <= 0) return engine::Fail("reward: not above 0");
    if (j.contains("load")) {
        if (index % 2 == 0) return engine::Fail("load: only truck jobs carry a load");
        // The scene places these cars by index in its two kLoadSlots, so a third entry would have
        // no slot.
        if (!j["load"].is_array() || j["load"].size() > 2)
            return engine::Fail("load: a list of at most two car templates");
        for (const auto& car : j["load"]) {
            if (!car.is_string()) return engine::Fail("load: a list of car template names");
            job.load.push_back(car);
        }
    }
    const bool iron = index == kIronTrailerJob;
    // Compares two truths, so it fails both when job 11 lacks the offset and when another job has
    // one.
    if (iron != j.contains("ironTrailerOffset"))
        return engine::Fail(iron ? "ironTrailerOffset: missing"
                                 : "ironTrailerOffset: only job 11 puts out the iron trailer");
    if (iron) {
        const json& o = j["ironTrailerOffset"];
        // The length is tested before the elements, because indexing a const JSON array past its
        // end is undefined.
        if (!o.is_array() || o.size() != 3 || !o[0].is_number() || !o[1].is_number() || !o[2].is_number())
            return engine::Fail("ironTrailerOffset: [x, y, z]");
        job.ironTrailerOffset = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
    }
    if (const engine::Result<> borrowed = checkBorrowed(index, job.from); !borrowed)
        return borrowed.failure();
    return job;
}

} // namespace

engine::Result<Content> Parse(const std::string& text, const std::string& file) {
    const engine::Result<json> parsed = engine::ParseJson(text, file);
    if (!parsed) return parsed.failure();
    const json& root = *parsed;
    // contains() is false for anything but an object, so a top level that is a list or a number is
    // refused here too.
    if (!root.contains("jobs") || !root["jobs"].is_array())
        return engine::Fail(file + ": a \"jobs\" list is needed at the top");
    // "jobs" is known to be present, so a size of one proves that nothing stands beside it.
    if (root.size() != 1) return engine::Fail(file + ": only \"jobs\" belongs at the top");
    const json& jobs = root["jobs"];
    // The exact count matters because a job's position decides its kind, and a missing entry would
    // shift those after it.
    if (jobs.size() != kJobCount)
        return engine::Fail(file + ": jobs: " + std::to_string(jobs.size()) + " jobs, not " +
                            std::to_string(kJobCount));
    Content content;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        engine::Result<Job> job = readJob(jobs[i], int(i));
        if (!job) {
            // The name is added just when it can be read as a string, since the error may be about
            // the name itself or a job that is no object.
            const std::string name =
                jobs[i].is_object() && jobs[i].contains("name") && jobs[i]["name"].is_string()
                    ? " (" + jobs[i]["name"].get<std::string>() + ")"
                    : "";
            return engine::Fail(file + ": jobs[" + std::to_string(i) + "]" + name + ": " + job.error());
        }
        content.jobs.push_back(std::move(*job));
    }
    return content;
}

engine::Result<Content> Load(const std::filesystem::path& file) { return content_checks::Load(file, Parse); }

const Content& Current() {
    // Initialised once, so later calls return the same list, even when the first load failed and
    // left it empty.
    static const Content content = content_checks::LoadOrReport<Content>("depot_jobs.json", Load);
    return content;
}

} // namespace depot_content
