/*
 * Fills the job-complete panel from two sources: the reward and time come from the shared
 * Game_Manager, the purse from the preference store. The texts are written only on activation, so
 * a later change to either source shows the next time the panel opens.
 */
#include "game/depot/DepotJobDone.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "game/state/Game_Manager.h"

void DepotJobDone::OnActivated() {
    const Game_Manager& game = *Game_Manager::Instance();
    if (rewardText) rewardText->text = "$" + std::to_string(game.mission_reward);
    if (timeText) timeText->text = game.end_mission_time;
    // Without a preference store the panel still opens and shows "$0".
    const int purse = world().prefs() ? world().prefs()->GetInt("PlayerEarning") : 0;
    if (purseText) purseText->text = "$" + std::to_string(purse);
}

void DepotJobDone::Buttons(std::string name) {
    // The match is exact and case-sensitive; a button passing another name leaves the panel open.
    if (name == "Ok") sceneObject().SetActive(false);
}

namespace {
const auto registered = engine::Reflect<DepotJobDone>("DepotJobDone")
                            .Field("rewardText", &DepotJobDone::rewardText)
                            .Field("timeText", &DepotJobDone::timeText)
                            .Field("purseText", &DepotJobDone::purseText)
                            .Op("Buttons", &DepotJobDone::Buttons);
} // namespace
