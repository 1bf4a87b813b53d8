#include "game/menus/Sub_Levels.h"

#include "engine/core/registry.h"
#include "engine/prefs/preference_store.h"
#include "game/menus/MenuActions.h"
#include "game/state/Game_Manager.h"

namespace {
// Index of the mode's first mission; any other name counts from 0, as Sports does.
int baseOf(const std::string& mode) {
    if (mode == "Limo") return 9;
    if (mode == "Bike") return 18;
    if (mode == "Dog") return 27;
    return 0;
}
} // namespace

void Sub_Levels::OnStart() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "opening the missions");
    if (!prefs) return;
    const std::string& mode = Game_Manager::Instance()->gameMode;
    const int count = prefs->GetInt(mode) - baseOf(mode) + 1;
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
