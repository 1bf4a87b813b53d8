/*
 * Runs the time-over dialog: it opens over the mission, slows the world after a short delay and
 * waits for a button or a finished rewarded video. The video's completion arrives through the ad
 * event, which is subscribed to while the dialog is open, and sends the player back into the same
 * mission with more time.
 */
#include "game/dialogs/TimeOver_Dialog.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/GameplayControllers.h"
#include "game/state/ModalDialogs.h"

namespace {
constexpr int kExtraMinutes = 2;
constexpr int kExtraSeconds = 10;
} // namespace

void TimeOver_Dialog::OnActivated() {
    // Must come first: a refused dialog shows no interstitial and schedules no slow-down.
    if (ModalDialogs::RefusedOpening(*this)) return;
    DialogActions::ShowInterstitialIfAffordable();
    DialogActions::ScaleIn(world(), backGroundRectTrans.get(), 0.8f);
    // Found by name, so the string here, the one in CancelInvoke and the Op entry below must stay
    // the same.
    Invoke("GamePause", DialogActions::kPauseDelay);
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &TimeOver_Dialog::onRewardedVideoFinished);
}

void TimeOver_Dialog::OnDeactivated() {
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &TimeOver_Dialog::onRewardedVideoFinished);
    CancelInvoke("GamePause"); // closed before it slowed the world: it must not slow it afterwards
}

void TimeOver_Dialog::GamePause() { DialogActions::SetTimeScale(world(), DialogActions::kDialogTimeScale); }

void TimeOver_Dialog::DisableDialog() { sceneObject().SetActive(false); }

void TimeOver_Dialog::Buttons(std::string name) {
    if (name == "GoToMenu") {
        DialogActions::SetTimeScale(world(), 1.0f);
        DialogActions::LoadMenu(world());
    } else if (name == "Restart") {
        DialogActions::RestartLevel(world());
    } else if (name == "WatchAd") {
        // Grants nothing yet; the extra time comes in onRewardedVideoFinished.
        DialogActions::ShowRewardedAd();
    }
}

void TimeOver_Dialog::onRewardedVideoFinished() {
    DialogActions::SetTimeScale(world(), 1.0f);
    // Sets the mission clock to 2 min 10 s, 130 s in all, before the dialog closes.
    TransportController::SetTime(kExtraMinutes, kExtraSeconds);
    // Closing also runs OnDeactivated, which drops the ad subscription, so one opening gives the
    // time once.
    sceneObject().SetActive(false);
}

namespace {
const auto registered = engine::Reflect<TimeOver_Dialog>("TimeOver_Dialog")
                            .Field("backGroundRectTrans", &TimeOver_Dialog::backGroundRectTrans)
                            .Op("GamePause", &TimeOver_Dialog::GamePause)
                            .Op("DisableDialog", &TimeOver_Dialog::DisableDialog)
                            .Op("Buttons", &TimeOver_Dialog::Buttons)
                            .Op("onRewardedVideoFinished", &TimeOver_Dialog::onRewardedVideoFinished);
} // namespace
