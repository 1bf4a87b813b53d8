#pragma once

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_object.h"

namespace engine {

// A rewarded ad of the primary network for one ad unit: the player earns its reward only by watching
// it to the end. The same object is loaded again after every show.
class RewardedAd : public AdObject {
  public:
    RewardedAd(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId);

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return isLoaded(); }
    void Show(); // not loaded, or another ad on screen: OnAdFailedToShow

    AdEvent<RewardedAd&, const AdEventArgs&> OnAdLoaded;
    AdEvent<RewardedAd&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<RewardedAd&, const AdEventArgs&> OnAdOpening;
    AdEvent<RewardedAd&, const AdErrorEventArgs&> OnAdFailedToShow;
    AdEvent<RewardedAd&, const Reward&> OnUserEarnedReward;
    AdEvent<RewardedAd&, const AdEventArgs&> OnAdClosed;

  private:
    void LoadFinished(AdNetworkCore& core, const std::optional<std::string>& failure) override;
    void ShowEnded(AdNetworkCore& core) override;
    void RewardEarned(AdNetworkCore& core) override;
};

} // namespace engine
