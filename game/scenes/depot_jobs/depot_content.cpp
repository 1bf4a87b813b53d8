#include "game/scenes/depot_jobs/depot_content.h"

#include "game/scenes/kit/content_checks.h"
#include "game/scenes/main_scene/mission_content.h"

#include <nlohmann/json.hpp>
#include <set>

namespace depot_content {
namespace {

using json = nlohmann::json;

bool isInt(const json& j) { return j.is_number_integer(); }

// The city mission a job plays in must be of the job's kind, with a car carrier.
std::string checkBorrowed(int index, int from) {
    const auto& missions = mission_content::Current().missions;
    if (from < 0 || std::size_t(from) >= missions.size())
        return "from: there is no transport mission " + std::to_string(from);
    const mission_content::Mission& m = missions[std::size_t(from)];
    const bool carrierJob = index % 2 == 0;
    if (carrierJob && m.type != "CarLoading")
        return "from: mission " + std::to_string(from) + " is not a car-loading mission";
    if (!carrierJob && m.type != "TruckTransport")
        return "from: mission " + std::to_string(from) + " is not a truck mission";
    if (carrierJob && m.trailer != "Trailers/CarCarrier")
        return "from: mission " + std::to_string(from) + " loads a " + m.trailer + ", not the car carrier";
    return {};
}

std::string readJob(const json& j, int index, Job& job) {
    static const std::set<std::string> known = {"name",   "from", "minutes",          "seconds",
                                                "reward", "load", "ironTrailerOffset"};
    if (!j.is_object()) return "a job is an object";
    for (const auto& [key, _] : j.items())
        if (!known.contains(key)) return key + ": unknown field";
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return "name: missing";
    job.name = j["name"];
    for (const auto& [key, target] : {std::pair{"from", &job.from},
                                      {"minutes", &job.minutes},
                                      {"seconds", &job.seconds},
                                      {"reward", &job.reward}}) {
        if (!j.contains(key) || !isInt(j[key])) return std::string(key) + ": missing or not a whole number";
        *target = j[key].get<int>();
    }
    if (job.minutes < 0 || job.seconds < 0 || job.seconds > 59 || job.minutes * 60 + job.seconds == 0)
        return "minutes/seconds: not a countdown";
    if (job.reward <= 0) return "reward: not above 0";
    if (j.contains("load")) {
        if (index % 2 == 0) return "load: only truck jobs carry a load";
        if (!j["load"].is_array() || j["load"].size() > 2) return "load: a list of at most two car templates";
        for (const auto& car : j["load"]) {
            if (!car.is_string()) return "load: a list of car template names";
            job.load.push_back(car);
        }
    }
    const bool iron = index == kIronTrailerJob;
    if (iron != j.contains("ironTrailerOffset"))
        return iron ? "ironTrailerOffset: missing"
                    : "ironTrailerOffset: only job 11 puts out the iron trailer";
    if (iron) {
        const json& o = j["ironTrailerOffset"];
        if (!o.is_array() || o.size() != 3 || !o[0].is_number() || !o[1].is_number() || !o[2].is_number())
            return "ironTrailerOffset: [x, y, z]";
        job.ironTrailerOffset = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
    }
    return checkBorrowed(index, job.from);
}

} // namespace

bool Parse(const std::string& text, const std::string& file, Content& out, std::string& error) {
    json root;
    if (!content_checks::ParseObject(text, file, root, error)) return false;
    if (!root.contains("jobs") || !root["jobs"].is_array()) {
        error = file + ": a \"jobs\" list is needed at the top";
        return false;
    }
    if (root.size() != 1) {
        error = file + ": only \"jobs\" belongs at the top";
        return false;
    }
    const json& jobs = root["jobs"];
    if (jobs.size() != kJobCount) {
        error = file + ": jobs: " + std::to_string(jobs.size()) + " jobs, not " + std::to_string(kJobCount);
        return false;
    }
    Content content;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job job;
        if (std::string problem = readJob(jobs[i], int(i), job); !problem.empty()) {
            const std::string name =
                jobs[i].is_object() && jobs[i].contains("name") && jobs[i]["name"].is_string()
                    ? " (" + jobs[i]["name"].get<std::string>() + ")"
                    : "";
            error = file + ": jobs[" + std::to_string(i) + "]" + name + ": " + problem;
            return false;
        }
        content.jobs.push_back(std::move(job));
    }
    out = std::move(content);
    return true;
}

bool Load(const std::filesystem::path& file, Content& out, std::string& error) {
    return content_checks::Load(file, out, error, Parse);
}

const Content& Current() {
    static const Content content = content_checks::LoadOrReport<Content>("depot_jobs.json", Load);
    return content;
}

} // namespace depot_content
