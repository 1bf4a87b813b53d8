/*
 * Runs the failure dialog from opening to one of its exits. An opening that is not refused
 * subscribes to the rewarded-ad event, scales the panel in, schedules the slow-down and logs the
 * failure; closing takes back the subscription and any slow-down still waiting. The buttons lead
 * to the menu, a restart or a rewarded video, whose completion comes back through the event and
 * skips the level.
 */
#include "game/dialogs/MissionFailed_Dialog.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"
#include "game/state/ModalDialogs.h"

void MissionFailed_Dialog::OnActivated() {
    // A refused dialog stops here, so it neither subscribes, schedules a slow-down nor logs a
    // failure.
    if (ModalDialogs::RefusedOpening(*this)) return;
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &MissionFailed_Dialog::onRewardedVideoFinished);
    DialogActions::ScaleIn(world(), backGroundRectTrans.get(), 0.8f);
    // The slow-down waits kPauseDelay, so the scale-in begins at normal speed. The string must
    // match the Op name registered below.
    Invoke("GamePause", DialogActions::kPauseDelay);
    const int mission = Game_Manager::Instance()->missionNumber;
    if (DialogActions::InTransportScene(world()))
        DialogActions::LogEvent("Level_Failed_Transport " + std::to_string(mission));
    else
        DialogActions::LogEvent(DialogActions::ParkingEvent("Level_Fail", mission));
    DialogActions::ShowInterstitialIfAffordable();
}

void MissionFailed_Dialog::OnDeactivated() {
    // Pairs with the Add in OnActivated, so a video that finishes after closing does not skip a
    // level.
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &MissionFailed_Dialog::onRewardedVideoFinished);
    CancelInvoke("GamePause"); // closed before it slowed the world: it must not slow it afterwards
}

void MissionFailed_Dialog::GamePause() {
    DialogActions::SetTimeScale(world(), DialogActions::kDialogTimeScale);
}

void MissionFailed_Dialog::DisableDialog() { sceneObject().SetActive(false); }

void MissionFailed_Dialog::Buttons(std::string name) {
    if (name == "GoToMenu") {
        // GamePause may have slowed the world by now, so normal speed comes back before the menu
        // loads.
        DialogActions::SetTimeScale(world(), 1.0f);
        Game_Manager::Instance()->Reset();
        DialogActions::LoadMenu(world());
    } else if (name == "Restart") {
        DialogActions::RestartLevel(world());
    } else if (name == "WatchAd") {
        DialogActions::ShowRewardedAd();
    }
}

// The failed level is skipped: the next parking level opens. After the last level of a set there is
// no next one, so the menu opens instead.
void MissionFailed_Dialog::onRewardedVideoFinished() {
    DialogActions::SetTimeScale(world(), 1.0f);
    Game_Manager& game = *Game_Manager::Instance();
    ++game.missionNumber;
    // The number is already raised here: with a set of 10, going from 8 to 9 opens the parking
    // scene, and from 9 to 10 the menu.
    if (game.missionNumber < MissionNumbering::kParkingLevelsPerSet)
        DialogActions::LoadThroughLoader(world(), DialogActions::kParkingScene);
    else
        DialogActions::LoadMenu(world());
}

namespace {
const auto registered = engine::Reflect<MissionFailed_Dialog>("MissionFailed_Dialog")
                            .Field("backGroundRectTrans", &MissionFailed_Dialog::backGroundRectTrans)
                            .Op("GamePause", &MissionFailed_Dialog::GamePause)
                            .Op("DisableDialog", &MissionFailed_Dialog::DisableDialog)
                            .Op("Buttons", &MissionFailed_Dialog::Buttons)
                            .Op("onRewardedVideoFinished", &MissionFailed_Dialog::onRewardedVideoFinished);
} // namespace
