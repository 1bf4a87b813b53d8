#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// The depot's 15 jobs (content/depot_jobs.json). Each job plays in the places of one transport mission
// of the city ("from", its index in content/missions.json): an even job loads that car-loading
// mission's cars onto its car carrier; an odd job tows the car carrier from that truck mission's
// trailer spot to its bay, loaded with the cars of "load". Job 11 also puts out the iron trailer,
// "ironTrailerOffset" from the car carrier in the carrier's own frame.
namespace depot_content {

inline constexpr int kJobCount = 15;
inline constexpr int kIronTrailerJob = 11;

struct Job {
    std::string name;
    int from = 0;
    int minutes = 0;
    int seconds = 0;
    int reward = 0;
    std::vector<std::string> load; // truck jobs: the cars already on the carrier
    glm::vec3 ironTrailerOffset{0.0f};
};

struct Content {
    std::vector<Job> jobs;
};

// A bad file fails with "FILE: jobs[I] (NAME): FIELD: what is wrong".
engine::Result<Content> Parse(const std::string& text, const std::string& file);
engine::Result<Content> Load(const std::filesystem::path& file);
// content/depot_jobs.json, read on first use; a bad file is logged and gives no jobs.
const Content& Current();

} // namespace depot_content
