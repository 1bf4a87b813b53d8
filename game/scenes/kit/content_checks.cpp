/*
 * Gathers the traffic light systems' descriptions of missing phases from a world and passes them
 * on as content problems. Listing and reporting are separate, so the list can be had without a
 * report.
 */
#include "game/scenes/kit/content_checks.h"

#include "engine/core/content_problems.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/TrafficLightSystem.h"

namespace content_checks {

std::vector<std::string> LightSystemProblems(const engine::World& world) {
    std::vector<std::string> problems;
    world.ForEachObject([&](engine::SceneObject& o) {
        const auto* lights = o.GetComponent<TrafficLightSystem>();
        // Objects without a light system yield an empty string, which is skipped just like a
        // complete system.
        if (std::string problem = lights ? lights->MissingPhases() : ""; !problem.empty())
            problems.push_back(problem);
    });
    return problems;
}

// Reports all the problems before answering, not just the first; true means none were found.
bool CheckLightSystems(const engine::World& world) {
    const std::vector<std::string> problems = LightSystemProblems(world);
    for (const std::string& problem : problems)
        engine::ReportContentProblem(problem);
    return problems.empty();
}

} // namespace content_checks
