#pragma once

#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <memory>

// Keeps the primary network's rewarded ad loaded (first 7 seconds after start, again after every
// close) and reports every earned reward through OnRewardedAdCompleted.
class PrimaryRewardedAd : public engine::Component {
  public:
    // Made before the first frame, for AdsIDS.rewardedAdID; the same object is loaded again and again.
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    // Raised when the player earns a reward; the ad manager relays it to the game.
    static engine::Event<> OnRewardedAdCompleted;

    void OnStart() override;

    void RequestRewardBasedVideo();
    void ShowRewardedAd();

    void HandleRewardedAdLoaded(engine::RewardedAd& sender, const engine::AdEventArgs& args);
    void HandleRewardedAdFailedToLoad(engine::RewardedAd& sender,
                                      const engine::AdFailedToLoadEventArgs& args);
    void HandleRewardedAdOpening(engine::RewardedAd& sender, const engine::AdEventArgs& args);
    void HandleRewardedAdFailedToShow(engine::RewardedAd& sender, const engine::AdErrorEventArgs& args);
    void HandleUserEarnedReward(engine::RewardedAd& sender, const engine::Reward& reward);
    void HandleRewardedAdClosed(engine::RewardedAd& sender, const engine::AdEventArgs& args);
};
