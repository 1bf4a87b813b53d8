#include "game/dialogs/Repair_Dialog.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/GameplayControllers.h"

namespace {
constexpr double kOfferSeconds = 5.0; // real time, while the world crawls
}

void Repair_Dialog::OnActivated() {
    DialogActions::ScaleIn(world(), backGroundRectTrans.get(), 1.0f);
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &Repair_Dialog::onRewardedVideoFinished);
    Invoke("GamePause", DialogActions::kPauseDelay);
    if (!isRewardAds) {
        isRewardAds = true;
        StartRoutine("LoadRewarded", LoadRewarded());
    }
}

void Repair_Dialog::OnDeactivated() {
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &Repair_Dialog::onRewardedVideoFinished);
    isRewardAds = false;
    CancelInvoke("GamePause"); // closed before it slowed the world: it must not slow it afterwards
}

void Repair_Dialog::GamePause() { DialogActions::SetTimeScale(world(), DialogActions::kDialogTimeScale); }

void Repair_Dialog::DisableDialog() { sceneObject().SetActive(false); }

engine::Routine Repair_Dialog::LoadRewarded() {
    co_await engine::WaitRealSeconds{kOfferSeconds};
    if (isRewardAds) DialogActions::ShowRewardedAd();
}

void Repair_Dialog::Cancel() {
    isRewardAds = false;
    DialogActions::SetActive(bg2.get(), false);
    DialogActions::SetActive(bg1.get(), true);
    DialogActions::ShowInterstitialNoMediationIfAffordable();
}

void Repair_Dialog::Buttons(std::string name) {
    if (name == "GoToMenu") {
        DialogActions::SetTimeScale(world(), 1.0f);
        DialogActions::LoadMenu(world());
    } else if (name == "Restart") {
        DialogActions::RestartLevel(world());
    }
    // "WatchAd" does nothing here: the video comes by itself.
}

// The repair acts on whichever gameplay controller the scene has.
void Repair_Dialog::onRewardedVideoFinished() {
    DialogActions::SetTimeScale(world(), 1.0f);
    if (TransportController::Exists())
        TransportController::RestoreHealth();
    else
        ParkingController::RestoreHealth();
    sceneObject().SetActive(false);
}

namespace {
const auto registered = engine::Reflect<Repair_Dialog>("Repair_Dialog")
                            .Field("backGroundRectTrans", &Repair_Dialog::backGroundRectTrans)
                            .Field("bg1", &Repair_Dialog::bg1)
                            .Field("bg2", &Repair_Dialog::bg2)
                            .Field("isRewardAds", &Repair_Dialog::isRewardAds)
                            .Op("GamePause", &Repair_Dialog::GamePause)
                            .Op("DisableDialog", &Repair_Dialog::DisableDialog)
                            .Op("Cancel", &Repair_Dialog::Cancel)
                            .Op("Buttons", &Repair_Dialog::Buttons)
                            .Op("onRewardedVideoFinished", &Repair_Dialog::onRewardedVideoFinished);
} // namespace
