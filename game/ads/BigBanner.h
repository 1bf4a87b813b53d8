#pragma once

#include "engine/ads/banner_view.h"
#include "engine/core/component.h"
#include "game/ads/IAdManager.h"

#include <memory>

// The medium-rectangle banner (300 x 250) at a chosen corner. Hiding keeps the view, and with it the
// corner of its first request, until it is destroyed.
class BigBanner : public engine::Component {
  public:
    std::shared_ptr<engine::BannerView> bannerViewBig; // absent while the slot is empty
    bool isBigBannerLoaded = false;                    // set as the centre slot sets its flag; read by nobody

    void ShowBigBanner(IAdManager::BigBannerEnum settings); // shows the view again, or requests one there
    void RequestBigBanner(IAdManager::BigBannerEnum settings);
    void HideBanner();
    void DestroyBanner();

    void HandleOnAdLoaded(engine::BannerView& sender, const engine::AdEventArgs& args);
    void HandleOnAdFailedToLoad(engine::BannerView& sender, const engine::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(engine::BannerView& sender, const engine::AdEventArgs& args);
    void HandleOnAdClosed(engine::BannerView& sender, const engine::AdEventArgs& args);
};

// The screen position of a corner.
engine::AdPosition PositionOf(IAdManager::BigBannerEnum corner);
