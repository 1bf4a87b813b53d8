/*
 * Opens parking levels from two stored sources, the progress number and a flag per level bought
 * with an ad, both kept separately for each parking mode. Every route ends in open, which lifts
 * the lock and enables the button. Buying runs in two steps: Levels_Reward notes the level and
 * asks for the ad, and the completion event later stores and opens it.
 */
#include "game/menus/Sub_Levels_2.h"

#include "engine/core/registry.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/IAdManager.h"
#include "game/menus/MenuActions.h"
#include "game/menus/NMain_Menu.h"

namespace {
bool classicSet() { return NMain_Menu::MyParkingMode == ParkingMode::classic; }
} // namespace

// The key depends on the mode at the moment of the call: level 3 is "classic3" in classic mode and
// "city3" otherwise.
std::string Sub_Levels_2::adUnlockKey(int level) {
    return (classicSet() ? "classic" : "city") + std::to_string(level);
}

void Sub_Levels_2::open(int level) {
    // A negative level would turn into a huge index in the cast below. The two lists are checked
    // separately, so they may differ in length.
    if (level < 0) return;
    const auto i = std::size_t(level);
    if (i < locks.size()) MenuActions::SetActive(locks[i].get(), false);
    if (i < levelButtons.size())
        if (engine::Button* button = levelButtons[i].get()) button->interactable = true;
}

void Sub_Levels_2::OnActivated() {
    if (engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "opening the parking levels")) {
        unlockedLevels = prefs->GetInt(classicSet() ? "classicLevels" : "cityLevels");
        // The bound is inclusive: a stored 0 opens level 0, and a stored 3 opens levels 0 to 3.
        for (int i = 0; i <= unlockedLevels && std::size_t(i) < levelButtons.size(); ++i)
            open(i);
        Check_LevelsUnlockByRewardVideo();
    }
    // Subscribed even when there is no preference store; the handler checks for one itself.
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &Sub_Levels_2::LevelsUnlockByRewardVideo);
}

void Sub_Levels_2::OnDeactivated() {
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &Sub_Levels_2::LevelsUnlockByRewardVideo);
}

void Sub_Levels_2::Check_LevelsUnlockByRewardVideo() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "opening the levels bought with ads");
    if (!prefs) return;
    // Nothing is locked again here, so levels opened above stay open whatever their flag says.
    for (std::size_t i = 0; i < locks.size(); ++i)
        if (prefs->GetInt(adUnlockKey(int(i))) == 1) open(int(i));
}

void Sub_Levels_2::Levels_Reward(int level) {
    // The completion handler takes no arguments, so the level has to be remembered here before the
    // ad is asked for.
    tempMissionNumber = level;
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryRewardedAd();
}

void Sub_Levels_2::LevelsUnlockByRewardVideo() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "opening a level bought with an ad");
    if (!prefs) return;
    // Stored as well as opened, so that the next activation finds the flag and opens the level
    // again.
    prefs->SetInt(adUnlockKey(tempMissionNumber), 1);
    open(tempMissionNumber);
}

namespace {
const auto registered =
    engine::Reflect<Sub_Levels_2>("Sub_Levels_2")
        .Field("locks", &Sub_Levels_2::locks)
        .Field("levelButtons", &Sub_Levels_2::levelButtons)
        .Field("unlockedLevels", &Sub_Levels_2::unlockedLevels)
        .Field("tempMissionNumber", &Sub_Levels_2::tempMissionNumber)
        .Op("Levels_Reward", &Sub_Levels_2::Levels_Reward)
        .Op("LevelsUnlockByRewardVideo", &Sub_Levels_2::LevelsUnlockByRewardVideo)
        .Op("Check_LevelsUnlockByRewardVideo", &Sub_Levels_2::Check_LevelsUnlockByRewardVideo);
} // namespace
