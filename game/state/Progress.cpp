/*
 * Writes and reads saved progress in the preference store. The After functions raise a key when a
 * mission or level is completed, and the reading functions turn the stored indices into what the
 * level lists need. Every write is preceded by a comparison, so replaying an early mission cannot
 * lower progress.
 */
#include "game/state/Progress.h"

#include <algorithm>
#include <string>

#include "engine/prefs/preference_store.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"

namespace Progress {
namespace {

// The key to raise for mission index m, or empty to leave progress alone.
std::string keyAfterMission(Game_Manager& game, int m) {
    using MissionNumbering::FirstMissionOf, MissionNumbering::kTransportMissions;
    if (game.gameMode == "Sports") {
        // With m = 9 the player has just finished the last Sports mission: gameMode becomes "Limo"
        // and that name is returned, so the Limo key is created with 9.
        if (m >= FirstMissionOf("Limo")) return game.gameMode = "Limo";
        return "Sports";
    }
    if (game.gameMode == "Limo") {
        if (m >= FirstMissionOf("Bike")) return game.gameMode = "Bike";
        return "Limo";
    }
    if (game.gameMode == "Bike") {
        if (m < FirstMissionOf("Dog")) return "Bike";
        // Tested before gameMode is changed, so an index past the last mission leaves both the
        // mode and the store alone.
        if (m >= kTransportMissions) return {};
        return game.gameMode = "Dog";
    }
    if (game.gameMode == "Dog") {
        if (m >= kTransportMissions) return {};
        return "Dog";
    }
    return {};
}

const char* parkingKey(bool classicSet) { return classicSet ? "classicLevels" : "cityLevels"; }

} // namespace

void AfterTransportMission(Game_Manager& game, engine::PreferenceStore& prefs) {
    const int m = game.missionNumber;
    const std::string key = keyAfterMission(game, m);
    if (key.empty()) return;
    if (prefs.GetInt(key) < m) prefs.SetInt(key, m);
}

void AfterParkingLevel(bool classicSet, int missionNumber, engine::PreferenceStore& prefs) {
    const char* key = parkingKey(classicSet);
    if (prefs.GetInt(key) < missionNumber + 1) prefs.SetInt(key, missionNumber + 1);
}

bool IsModePlayable(std::string_view mode, const engine::PreferenceStore& prefs) {
    return mode == "Sports" || prefs.HasKey(mode);
}

int UnlockedLevelsOfMode(std::string_view mode, const engine::PreferenceStore& prefs) {
    const int first = MissionNumbering::FirstMissionOf(mode);
    if (first < 0) return 0;
    // A mode without a key counts as standing at its first mission, which gives one level.
    const int stored = prefs.HasKey(mode) ? prefs.GetInt(mode) : first;
    // A stored 12 for Limo gives 12 - 9 + 1 = 4 levels; the clamp keeps the result within 1 to 9.
    return std::clamp(stored - first + 1, 1, MissionNumbering::kMissionsPerMode);
}

int HighestUnlockedParkingLevel(bool classicSet, const engine::PreferenceStore& prefs) {
    // Completing level index 9 stores 10, one past the last level, so the value is cut back to 9.
    return std::clamp(prefs.GetInt(parkingKey(classicSet)), 0, MissionNumbering::kParkingLevelsPerSet - 1);
}

bool AllTransportMissionsUnlocked(const engine::PreferenceStore& prefs) {
    return std::ranges::all_of(MissionNumbering::kModes, [&](std::string_view mode) {
        return prefs.GetInt(mode) >= MissionNumbering::LastMissionOf(mode);
    });
}

} // namespace Progress
