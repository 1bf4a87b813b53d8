/*
 * Pays a fixed reward when the ad manager's shared completion event fires while this panel is
 * active. Asking for an ad and being paid are separate steps: ShowRewardedAd only passes the
 * request on, and the money moves later in the event handler. The subscription lasts from
 * activation to deactivation, so a closed panel is not paid.
 */
#include "game/ads/VideoRewarded_Ad.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/IAdManager.h"

#include <string>

namespace {
constexpr int kRewardMoney = 1000;
}

void VideoRewarded_Ad::OnActivated() {
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &VideoRewarded_Ad::onRewardedVideoFinished);
}

void VideoRewarded_Ad::OnDeactivated() {
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &VideoRewarded_Ad::onRewardedVideoFinished);
}

void VideoRewarded_Ad::ShowRewardedAd() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryRewardedAd();
}

void VideoRewarded_Ad::Close() { sceneObject().SetActive(false); }

void VideoRewarded_Ad::onRewardedVideoFinished() {
    engine::PreferenceStore* prefs = world().prefs();
    if (!prefs) {
        engine::Log::Error("VideoRewarded_Ad: no preference store is open, the reward of 1000 is not stored");
        return;
    }
    // A missing key counts as 0, so a first reward stores 1000, and a balance of 2500 becomes
    // 3500.
    prefs->SetInt("Earning", prefs->GetInt("Earning", 0) + kRewardMoney);
    // Read back after the write, so the label shows the stored total and not just the reward.
    if (Rewardearinig) Rewardearinig->text = std::to_string(prefs->GetInt("Earning", 0));
}

namespace {
const auto registered = engine::Reflect<VideoRewarded_Ad>("VideoRewarded_Ad")
                            .Field("Rewardearinig", &VideoRewarded_Ad::Rewardearinig)
                            .Op("ShowRewardedAd", &VideoRewarded_Ad::ShowRewardedAd)
                            .Op("Close", &VideoRewarded_Ad::Close)
                            .Op("onRewardedVideoFinished", &VideoRewarded_Ad::onRewardedVideoFinished);
}
