/*
 * Runs a timed sequence on every activation: wait, ask IAdManager for an interstitial, wait, fade
 * the panel, switch the object off. The waits and the fade follow real time, so changing the
 * game's time scale does not stretch them.
 */
#include "game/ads/LoadinAds.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/IAdManager.h"

void LoadinAds::OnActivated() { StartRoutine("load", load()); }

engine::Routine LoadinAds::load() {
    co_await engine::WaitRealSeconds{2};
    // Without a facade only the ad is left out; the overlay still takes 2 + 2 + 1 = 5 seconds.
    if (IAdManager* ads = IAdManager::Instance) {
        if (MainMenu)
            ads->ShowPrimaryInterstitial();
        else
            ads->ShowPrimaryInterstitialNoMediation();
    }
    co_await engine::WaitRealSeconds{2};
    if (LoadingPanel)
        engine::FadeTo(engine::TweensOf(world()), *LoadingPanel, 0, 1).SetIndependentOfTimeScale();
    // Gives the one-second fade time to finish before the object is switched off.
    co_await engine::WaitRealSeconds{1};
    sceneObject().SetActive(false);
}

namespace {
const auto registered = engine::Reflect<LoadinAds>("LoadinAds")
                            .Field("LoadingPanel", &LoadinAds::LoadingPanel)
                            .Field("MainMenu", &LoadinAds::MainMenu);
}
