/*
 * Reads the stored progress for the current game mode and opens that many missions from the front
 * of the list. Without a preference store the list stays as the scene set it up.
 */
#include "game/menus/Sub_Levels.h"

#include "engine/core/registry.h"
#include "engine/prefs/preference_store.h"
#include "game/menus/MenuActions.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"

#include <algorithm>

void Sub_Levels::OnStart() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "opening the missions");
    if (!prefs) return;
    const std::string& mode = Game_Manager::Instance()->gameMode;
    // Any other name counts from 0, as Sports does.
    const int count = prefs->GetInt(mode) - std::max(0, MissionNumbering::FirstMissionOf(mode)) + 1;
    // If a mode starts at mission 10 and 12 is stored, count is 3 and indexes 0 to 2 open; a
    // stored 9 gives 0 and opens none.
    for (int i = 0; i < count && std::size_t(i) < locks.size() && std::size_t(i) < levelButtons.size(); ++i) {
        MenuActions::SetActive(locks[std::size_t(i)].get(), false);
        if (engine::Button* button = levelButtons[std::size_t(i)].get()) button->interactable = true;
    }
}

namespace {
const auto registered = engine::Reflect<Sub_Levels>("Sub_Levels")
                            .Field("locks", &Sub_Levels::locks)
                            .Field("levelButtons", &Sub_Levels::levelButtons);
} // namespace
