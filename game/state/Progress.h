#pragma once

#include <string_view>

namespace engine {
class PreferenceStore;
}
class Game_Manager;

// Saved progress. Keys of the preference store that hold it:
//   "Sports", "Limo", "Bike", "Dog"   int  highest unlocked global mission index of that mode
//                                          (Sports 0-8, Limo 9-17, Bike 18-26, Dog 27-35); the key's
//                                          existence unlocks Limo, Bike and Dog
//   "cityLevels", "classicLevels"    int  highest unlocked parking level of the set, 0-10
//   "city"N, "classic"N              int  1 when level N of the set was unlocked by a rewarded ad
// No key ever decreases.
namespace Progress {

// After a completed transport mission, with Game_Manager.missionNumber already incremented to m:
// raises the mode's key to m, moving gameMode on to the next mode when m leaves the current one, so
// that "Next" continues without the menu. Completing the last mission (m = 36) changes nothing.
void AfterTransportMission(Game_Manager& game, engine::PreferenceStore& prefs);

// After a completed parking level, before missionNumber is incremented: raises the set's key to
// missionNumber + 1.
void AfterParkingLevel(bool classicSet, int missionNumber, engine::PreferenceStore& prefs);

// Reading progress for the level lists.
bool IsModePlayable(std::string_view mode, const engine::PreferenceStore& prefs);
int UnlockedLevelsOfMode(std::string_view mode, const engine::PreferenceStore& prefs);  // 1-9
int HighestUnlockedParkingLevel(bool classicSet, const engine::PreferenceStore& prefs); // 0-9
bool AllTransportMissionsUnlocked(const engine::PreferenceStore& prefs);

} // namespace Progress
