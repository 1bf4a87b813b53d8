/*
 * Touches each content catalog in turn while the log keeps off the terminal, then folds the
 * problems gathered on the way into a single result.
 */
#include "app/content_check.h"

#include "engine/core/content_problems.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "game/scenes/depot_jobs/depot_content.h"
#include "game/scenes/kit/world_content.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/scenes/parking_scene/parking_content.h"

engine::Result<> ReadAllContent(engine::World& world) {
    // Every problem goes to the log file; the terminal gets the one line the caller prints.
    const bool toStderr = engine::Log::StderrEnabled();
    engine::Log::SetStderrEnabled(false);
    engine::VehicleCatalog::Current();
    mission_content::Current();
    parking_content::Current();
    depot_content::Current();
    world_content::World();
    engine::LocalizationOf(world);
    // The earlier setting is put back, so a caller that had already silenced the terminal finds it
    // still silent.
    engine::Log::SetStderrEnabled(toStderr);
    const std::vector<std::string> problems = engine::ContentProblems();
    if (problems.empty()) return engine::Ok();
    if (problems.size() == 1) return engine::Fail(problems.front());
    // Three problems give the first one's text followed by "(and 2 more problem(s) in the log)".
    return engine::Fail(problems.front() + " (and " + std::to_string(problems.size() - 1) +
                        " more problem(s) in the log)");
}
