#pragma once

#include "engine/ads/banner_view.h"
#include "engine/core/component.h"

#include <memory>

// The top-left standard banner (320 x 50). Its loaded flag means a banner is showing there.
class LeftTopBannerScript : public engine::Component {
  public:
    std::shared_ptr<engine::BannerView> bannerViewLeftTop; // absent while the slot is empty
    bool isLeftBannerLoaded = false;

    void ShowLeftTopBanner(); // requests a banner only while the slot is empty
    void RequestLeftTopBanner();
    void DestroyBanner();

    void HandleOnAdLoaded(engine::BannerView& sender, const engine::AdEventArgs& args);
    void HandleOnAdFailedToLoad(engine::BannerView& sender, const engine::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(engine::BannerView& sender, const engine::AdEventArgs& args);
    void HandleOnAdClosed(engine::BannerView& sender, const engine::AdEventArgs& args);
};
