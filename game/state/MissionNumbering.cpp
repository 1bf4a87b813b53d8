/*
 * Converts between a global mission index, its mode name and the chapter and level numbers shown,
 * all by arithmetic on blocks of kMissionsPerMode.
 */
#include "game/state/MissionNumbering.h"

namespace MissionNumbering {

std::string_view ModeOf(int missionNumber) {
    if (missionNumber < 0 || missionNumber >= kTransportMissions) return {};
    // Mission 20 gives 20 / 9 = 2, which is "Bike".
    return kModes[missionNumber / kMissionsPerMode];
}

int FirstMissionOf(std::string_view mode) {
    for (int i = 0; i < 4; ++i)
        if (kModes[i] == mode) return i * kMissionsPerMode;
    return -1;
}

int LastMissionOf(std::string_view mode) {
    const int first = FirstMissionOf(mode);
    // Without the test an unknown mode would yield -1 + 9 - 1 = 7, a valid-looking index.
    return first < 0 ? -1 : first + kMissionsPerMode - 1;
}

int ChapterShown(int missionNumber) { return missionNumber / kMissionsPerMode + 1; }

// Mission 20 is shown as level 20 % 9 + 1 = 3 of chapter 3.
int LevelShown(int missionNumber) { return missionNumber % kMissionsPerMode + 1; }

} // namespace MissionNumbering
