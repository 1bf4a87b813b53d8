/*
 * Holds the single object that carries choices and mission flags from scene to scene, and
 * registers its fields and Reset under their names with the engine. Instance() builds the object
 * on first use, and the constructor copies the two store links out of GameConfig::Current() at
 * that moment. GameConfig::Load therefore has to finish before the first Instance() call, or the
 * links keep the defaults.
 */
#include "game/state/Game_Manager.h"

#include "engine/core/registry.h"
#include "game/state/GameConfig.h"

// A null constant is set before any dynamic initialiser runs, so Instance() also works when called
// during static initialisation.
Game_Manager* Game_Manager::instance = nullptr;

// These are copies: a later GameConfig::Load changes Current() but not the links held here.
Game_Manager::Game_Manager()
    : rateUsLink(GameConfig::Current().rateUsLink), moreAppsLink(GameConfig::Current().moreAppsLink) {}

Game_Manager* Game_Manager::Instance() {
    if (!instance) instance = new Game_Manager(); // lives until the process ends
    return instance;
}

// Mission numbers, vehicle indices, the reward and gameMode keep their values across this call.
void Game_Manager::Reset() {
    isTrailerAttach = false;
    isMissionDone = false;
}

namespace {
// Instance is passed as a function, not as a pointer to an existing object. The quoted names are
// separate from the C++ identifiers, so renaming a member leaves its registered name unchanged
// until the string is edited too.
const auto registered = engine::Reflect<Game_Manager>("Game_Manager")
                            .Instance(&Game_Manager::Instance)
                            .Field("isTrailerAttach", &Game_Manager::isTrailerAttach)
                            .Field("isMissionDone", &Game_Manager::isMissionDone)
                            .Field("isToBusUnLock", &Game_Manager::isToBusUnLock)
                            .Field("isGamePlay", &Game_Manager::isGamePlay)
                            .Field("isFromMainMenu", &Game_Manager::isFromMainMenu)
                            .Field("mission_minutes", &Game_Manager::mission_minutes)
                            .Field("mission_seconds", &Game_Manager::mission_seconds)
                            .Field("mission_no", &Game_Manager::mission_no)
                            .Field("current_vehicle_index", &Game_Manager::current_vehicle_index)
                            .Field("unlock_vehicle_index", &Game_Manager::unlock_vehicle_index)
                            .Field("mission_reward", &Game_Manager::mission_reward)
                            .Field("end_mission_time", &Game_Manager::end_mission_time)
                            .Field("isSecondPath", &Game_Manager::isSecondPath)
                            .Field("isCarTransportMission", &Game_Manager::isCarTransportMission)
                            .Field("totalMissions", &Game_Manager::totalMissions)
                            .Field("rateUsLink", &Game_Manager::rateUsLink)
                            .Field("moreAppsLink", &Game_Manager::moreAppsLink)
                            .Field("missionNumber", &Game_Manager::missionNumber)
                            .Field("missionType", &Game_Manager::missionType)
                            .Field("directlyFromMenu", &Game_Manager::directlyFromMenu)
                            .Field("vehicle_number", &Game_Manager::vehicle_number)
                            .Field("gameMode", &Game_Manager::gameMode)
                            .Op("Reset", &Game_Manager::Reset);
} // namespace
