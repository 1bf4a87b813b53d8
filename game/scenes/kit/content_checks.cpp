#include "game/scenes/kit/content_checks.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/TrafficLightSystem.h"

#include <fstream>
#include <sstream>

namespace content_checks {

bool ReadWhole(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return true;
}

void LogProblem(const std::string& error) { engine::Log::Error(error); }

std::vector<std::string> LightSystemProblems(const engine::World& world) {
    std::vector<std::string> problems;
    world.ForEachObject([&](engine::SceneObject& o) {
        const auto* lights = o.GetComponent<TrafficLightSystem>();
        if (std::string problem = lights ? lights->MissingPhases() : ""; !problem.empty())
            problems.push_back(problem);
    });
    return problems;
}

bool CheckLightSystems(const engine::World& world) {
    const std::vector<std::string> problems = LightSystemProblems(world);
    for (const std::string& problem : problems)
        LogProblem(problem);
    return problems.empty();
}

} // namespace content_checks
