#pragma once

#include <string_view>

// The 36 transport missions form one sequence; the four modes are consecutive blocks of nine, in
// progression order. A mode's name is also its progress key in the preference store.
namespace MissionNumbering {

constexpr int kMissionsPerMode = 9;
constexpr int kTransportMissions = 36;
constexpr int kParkingLevelsPerSet = 10;
constexpr std::string_view kModes[] = {"Sports", "Limo", "Bike", "Dog"};

// "Sports", "Limo", "Bike" or "Dog" for a mission index 0-35, empty outside that range.
std::string_view ModeOf(int missionNumber);
// Index of a mode's first mission (0, 9, 18, 27), or -1 for an unknown mode.
int FirstMissionOf(std::string_view mode);
// Index of a mode's last mission (8, 17, 26, 35), or -1 for an unknown mode.
int LastMissionOf(std::string_view mode);
// What the player sees: chapter 1-4 and level 1-9 within the chapter.
int ChapterShown(int missionNumber);
int LevelShown(int missionNumber);

} // namespace MissionNumbering
