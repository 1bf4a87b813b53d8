/*
 * Runs the dialog for a drowned vehicle, from the slowed world to one of three ways out.
 * Activation requests an interstitial, scales the background in, schedules the slowdown and
 * subscribes to the shared rewarded-ad event. The buttons leave for the menu, reload the scene or
 * ask for a rewarded ad. The last has no immediate effect on the vehicle: the move happens when
 * the completion event arrives, and that handler also restores time and closes the dialog.
 */
#include "game/dialogs/Drowned_Dialog.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/GameplayControllers.h"
#include "game/state/Game_Manager.h"
#include "game/state/ModalDialogs.h"

void Drowned_Dialog::OnActivated() {
    // Leaves before the ad, the slowdown and the subscription, so a refused dialog starts none of
    // them.
    if (ModalDialogs::RefusedOpening(*this)) return;
    DialogActions::ShowInterstitialNoMediationIfAffordable();
    DialogActions::ScaleIn(world(), backGroundRectTrans.get(), 1.0f);
    // The delay of 0.26 seconds is just longer than the 0.25 second scale-in, so the animation
    // ends before time almost stops.
    Invoke("GamePause", DialogActions::kPauseDelay);
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &Drowned_Dialog::onRewardedVideoFinished);
}

void Drowned_Dialog::OnDeactivated() {
    // The event is static and outlives this dialog's visit; a subscription left behind would move
    // the vehicle for an ad watched elsewhere.
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &Drowned_Dialog::onRewardedVideoFinished);
    CancelInvoke("GamePause"); // closed before it slowed the world: it must not slow it afterwards
}

void Drowned_Dialog::GamePause() { DialogActions::SetTimeScale(world(), DialogActions::kDialogTimeScale); }

void Drowned_Dialog::DisableDialog() { sceneObject().SetActive(false); }

void Drowned_Dialog::Buttons(std::string name) {
    if (name == "GoToMenu") {
        DialogActions::SetTimeScale(world(), 1.0f);
        DialogActions::LoadMenu(world());
    } else if (name == "Restart") {
        DialogActions::SetTimeScale(world(), 1.0f);
        Game_Manager& game = *Game_Manager::Instance();
        // Clears just these two flags, unlike DialogActions::RestartLevel, which resets the whole
        // Game_Manager.
        game.isTrailerAttach = false;
        game.isMissionDone = false;
        DialogActions::ReloadActiveScene(world());
    } else if (name == "WatchAd") {
        DialogActions::ShowRewardedAd();
    }
}

namespace {
// The vehicle the player drives: the scene also holds vehicles nobody drives (a parked transporter), so
// the first one with the player's input wins, else simply the first one.
engine::VehicleController* playerVehicle(engine::World& world) {
    engine::VehicleController* first = nullptr;
    engine::VehicleController* driven = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        auto* vehicle = object.GetComponent<engine::VehicleController>();
        // The walk has no early exit, so once a driven vehicle is found the remaining objects are
        // skipped here. With a parked transporter first and the player's car second, first holds
        // the transporter, driven holds the car, and the car is returned.
        if (!vehicle || driven) return;
        if (!first) first = vehicle;
        // A vehicle set to player input on an inactive object does not count as driven, though it
        // can still be the fallback.
        if (vehicle->inputSource == engine::VehicleInputSource::player && object.activeInHierarchy())
            driven = vehicle;
    });
    return driven ? driven : first;
}
} // namespace

// Back at the mission's first car spawn point, keeping its heading and speed.
void Drowned_Dialog::onRewardedVideoFinished() {
    // Time is restored before the lookups, so the game resumes even when there is no vehicle or
    // spawn point to use.
    DialogActions::SetTimeScale(world(), 1.0f);
    engine::VehicleController* vehicle = playerVehicle(world());
    // The result may be empty, so it is tested before being dereferenced.
    const auto start = TransportController::FirstCarSpawnPosition(Game_Manager::Instance()->missionNumber);
    if (vehicle && start)
        vehicle->transform().setPosition(*start);
    else
        engine::Log::Error(
            "Drowned_Dialog: no player vehicle or no first car spawn point; nothing was moved");
    sceneObject().SetActive(false);
}

namespace {
const auto registered = engine::Reflect<Drowned_Dialog>("Drowned_Dialog")
                            .Field("backGroundRectTrans", &Drowned_Dialog::backGroundRectTrans)
                            .Op("GamePause", &Drowned_Dialog::GamePause)
                            .Op("DisableDialog", &Drowned_Dialog::DisableDialog)
                            .Op("Buttons", &Drowned_Dialog::Buttons)
                            .Op("onRewardedVideoFinished", &Drowned_Dialog::onRewardedVideoFinished);
} // namespace
