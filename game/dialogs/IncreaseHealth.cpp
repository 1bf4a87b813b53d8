/*
 * Listens for a finished rewarded video only while active, then restores normal speed and full
 * health, removes the fill-power offer and hides itself.
 */
#include "game/dialogs/IncreaseHealth.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/GameplayControllers.h"

void IncreaseHealth::OnActivated() {
    // The handler is not told who asked for the video, so being subscribed only while open is what
    // ties the reward to this offer.
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &IncreaseHealth::onRewardedVideoFinished);
}

void IncreaseHealth::OnDeactivated() {
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &IncreaseHealth::onRewardedVideoFinished);
}

void IncreaseHealth::Buttons(std::string name) {
    if (name == "WatchAd") DialogActions::ShowRewardedAd();
}

void IncreaseHealth::onRewardedVideoFinished() {
    DialogActions::SetTimeScale(world(), 1.0f);
    TransportController::RestoreHealth();
    TransportController::DisableFillPowerMethod();
    // Deactivating also unsubscribes, through OnDeactivated.
    sceneObject().SetActive(false);
}

namespace {
const auto registered = engine::Reflect<IncreaseHealth>("IncreaseHealth")
                            .Op("Buttons", &IncreaseHealth::Buttons)
                            .Op("onRewardedVideoFinished", &IncreaseHealth::onRewardedVideoFinished);
} // namespace
