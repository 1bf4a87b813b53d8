/*
 * Runs one medium-rectangle banner slot. The view pointer is the slot's state: while it is empty,
 * showing requests a new view; once it is set, showing only brings that view back. A request
 * attaches the four handlers and starts loading, and the view reports to them afterwards.
 * Destroying empties the pointer, which opens the way to another corner.
 */
#include "game/ads/BigBanner.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/BannerSlotHelpers.h"

engine::AdPosition PositionOf(IAdManager::BigBannerEnum corner) {
    switch (corner) {
    case IAdManager::BigBannerEnum::LeftBottom:
        return engine::AdPosition::bottomLeft;
    case IAdManager::BigBannerEnum::RightBottom:
        return engine::AdPosition::bottomRight;
    case IAdManager::BigBannerEnum::LeftTop:
        return engine::AdPosition::topLeft;
    case IAdManager::BigBannerEnum::RightTop:
        return engine::AdPosition::topRight;
    }
    // Reached only by a value that is none of the four corners, such as an integer cast to the
    // enum.
    return engine::AdPosition::bottomLeft;
}

// `settings` counts only when there is no view. After a first show at LeftTop and a HideBanner, a
// show with RightBottom brings the banner back at the top left.
void BigBanner::ShowBigBanner(IAdManager::BigBannerEnum settings) {
    engine::Log::Debug("Big View  " + engine::TextFormOf(bannerViewBig));
    if (bannerViewBig)
        bannerViewBig->Show();
    else
        RequestBigBanner(settings);
}

// The unit identifier is read at each request, so AdsIDS::Load has to run before the first one for
// the configured value to be used.
void BigBanner::RequestBigBanner(IAdManager::BigBannerEnum settings) {
    bannerViewBig =
        RequestBannerFor(*this, AdsIDS::bigBannerID, engine::AdSize::MediumRectangle, PositionOf(settings));
}

void BigBanner::HideBanner() {
    engine::Log::Debug("Hiding Big Banner");
    if (!bannerViewBig) return;
    bannerViewBig->Hide();
    engine::Log::Debug("Hided Big Banner");
}

void BigBanner::DestroyBanner() {
    engine::Log::Debug("Destroying Big Banner");
    // The second line is logged only if there was a view to destroy.
    if (DestroyBannerOf(bannerViewBig, isBigBannerLoaded)) engine::Log::Debug("Destroyed Big Banner");
}

void BigBanner::HandleOnAdLoaded(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdLoaded event received");
}

void BigBanner::HandleOnAdFailedToLoad(engine::BannerView&, const engine::AdFailedToLoadEventArgs& args) {
    engine::Log::Debug("HandleFailedToReceiveAd event received with message: " + args.message);
    isBigBannerLoaded = true;
}

void BigBanner::HandleOnAdOpened(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdOpened event received");
    isBigBannerLoaded = false;
}

void BigBanner::HandleOnAdClosed(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdClosed event received");
}

namespace {
// The quoted names are separate from the C++ ones: renaming a member does not change the name it
// is registered under.
const auto registered = engine::Reflect<BigBanner>("BigBanner")
                            .Field("bannerViewBig", &BigBanner::bannerViewBig)
                            .Field("isBigBannerLoaded", &BigBanner::isBigBannerLoaded)
                            .Op("ShowBigBanner", &BigBanner::ShowBigBanner)
                            .Op("RequestBigBanner", &BigBanner::RequestBigBanner)
                            .Op("HideBanner", &BigBanner::HideBanner)
                            .Op("DestroyBanner", &BigBanner::DestroyBanner);
}
