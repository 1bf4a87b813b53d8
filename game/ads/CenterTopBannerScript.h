#pragma once

#include "engine/ads/banner_view.h"
#include "engine/core/component.h"

#include <memory>

// The top-centre standard banner (320 x 50). Hiding keeps the view for a later show. Its loaded flag
// means that the last load failed and the player has not tapped the banner since; while it is set the
// ad manager does not ask this slot to show.
class CenterTopBannerScript : public engine::Component {
  public:
    std::shared_ptr<engine::BannerView> bannerViewCenterTop; // absent while the slot is empty
    bool isCenterBannerLoaded = false;

    void ShowCenteropBanner(); // shows the view again, or requests one
    void RequestCenterTopBanner();
    void HideBanner();
    void DestroyBanner();

    void HandleOnAdLoaded(engine::BannerView& sender, const engine::AdEventArgs& args);
    void HandleOnAdFailedToLoad(engine::BannerView& sender, const engine::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(engine::BannerView& sender, const engine::AdEventArgs& args);
    void HandleOnAdClosed(engine::BannerView& sender, const engine::AdEventArgs& args);
};
