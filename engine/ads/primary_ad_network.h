#pragma once

#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The primary ad network: banners, interstitials and rewarded ads for ad units of the form
// "publisher/unit". A load fails with "Invalid ad unit identifier '...'" for any other form, with
// "Network Error" while the device is offline and with "No fill" when the network has no ad.
class PrimaryAdNetwork {
  public:
    explicit PrimaryAdNetwork(std::shared_ptr<AdNetworkCore> core);

    // Starts the network; `onComplete` receives the state of every mediation adapter.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool isInitialized() const;

    std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId);
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId);

    // Every call the game made into this network (creating, loading, asking, showing, ...).
    long callCount() const { return core_->primaryCalls.load(); }

  private:
    std::shared_ptr<AdNetworkCore> core_;
};

} // namespace engine
