#pragma once

#include "engine/ads/video_ad_network.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <string>

// The game's side of the video network: its default interstitial placement, the rewarded placement
// "rewardedVideo", and the listener that turns every placement finished to its end into
// OnRewardedAdCompleteEvent.
class IVideoAds : public engine::Component, public engine::VideoAdsListener {
  public:
    // Raised when any placement, the default interstitial one included, is watched to its end.
    static engine::Event<> OnRewardedAdCompleteEvent;

    void OnStart() override;
    void OnDestroyed() override;

    bool IsReady(); // the default placement
    void ShowInterstitialAd();
    void ShowRewardedVideo();

    void OnVideoAdsReady(const std::string& placementId) override;
    void OnVideoAdsDidError(const std::string& message) override;
    void OnVideoAdsDidStart(const std::string& placementId) override;
    void OnVideoAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;
};
