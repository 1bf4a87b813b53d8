#include "game/dialogs/Repair_Dialog.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/GameplayControllers.h"
#include "game/state/ModalDialogs.h"

namespace {
constexpr double kOfferSeconds = 5.0; // real time, while the world crawls
constexpr const char* kNoVideoMessage = "No repair video is available now. Restart or go to the menu.";
} // namespace

void Repair_Dialog::OnActivated() {
    if (ModalDialogs::RefusedOpening(*this)) return;
    DialogActions::ScaleIn(world(), backGroundRectTrans.get(), 1.0f);
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &Repair_Dialog::onRewardedVideoFinished);
    Invoke("GamePause", DialogActions::kPauseDelay);
    if (!DialogActions::RewardedAdAvailable(world())) {
        offerNoVideo();
        return;
    }
    showPanel(true);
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
    if (!isRewardAds) co_return;
    if (DialogActions::RewardedAdAvailable(world()))
        DialogActions::ShowRewardedAd();
    else
        offerNoVideo(); // the ad went away while the offer stood
}

// bg2 the repair offer, bg1 the plain restart and menu panel.
void Repair_Dialog::showPanel(bool offer) {
    DialogActions::SetActive(bg2.get(), offer);
    DialogActions::SetActive(bg1.get(), !offer);
}

// The dialog promises no video it cannot show: it says so and offers restart and menu at once.
void Repair_Dialog::offerNoVideo() {
    isRewardAds = false;
    showPanel(false);
    if (engine::SceneObject* message = bg1 ? bg1->FindChild("Message") : nullptr)
        if (auto* text = message->GetComponent<engine::Text>()) text->text = kNoVideoMessage;
}

void Repair_Dialog::Cancel() {
    isRewardAds = false;
    showPanel(false);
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
