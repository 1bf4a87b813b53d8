#pragma once

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_object.h"

#include <optional>

namespace engine {

// A banner of the primary network: made for an ad unit, a size and a screen position; loading a
// request fills it, and it is visible from then on until hidden or destroyed.
class BannerView : public AdObject {
  public:
    BannerView(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId, AdSize size,
               AdPosition position);

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    void LoadAd(const AdRequest& request);
    void Show(); // a hidden view becomes visible again
    void Hide();
    bool isVisible() const; // loaded, not hidden, not destroyed

    AdEvent<BannerView&, const AdEventArgs&> OnAdLoaded;
    AdEvent<BannerView&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<BannerView&, const AdEventArgs&> OnAdOpening; // the player tapped it
    AdEvent<BannerView&, const AdEventArgs&> OnAdClosed;  // the player came back from its page

  private:
    friend class AdNetworkCore;
    friend class AdNetworks;
    std::string details() const override;
    void LoadFinished(AdNetworkCore& core, const std::optional<std::string>& failure) override;
    bool visibleLocked() const { return !destroyed_ && !hidden_ && state_ == LoadState::loaded; }

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

// The slot of the screen a banner of this size and position fills, if it is one of the four.
std::optional<BannerSlot> SlotOf(AdSize size, AdPosition position);

} // namespace engine
