#pragma once

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_object.h"

namespace engine {

// A full-screen interstitial of the primary network for one ad unit. Each loaded ad shows once.
class InterstitialAd : public AdObject {
  public:
    InterstitialAd(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId);

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return isLoaded(); }
    void Show(); // puts the loaded ad on screen; nothing when it is not loaded or another ad is showing

    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdLoaded;
    AdEvent<InterstitialAd&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdOpening;
    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdClosed;

  private:
    void LoadFinished(AdNetworkCore& core, const std::optional<std::string>& failure) override;
    void ShowEnded(AdNetworkCore& core) override;
};

} // namespace engine
