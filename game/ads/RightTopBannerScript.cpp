/*
 * Requests, tracks and destroys one banner ad anchored at the top right. Showing goes through a
 * request only when no view is held, so repeated show calls keep the existing view. The ad
 * handlers record the outcome in a loaded flag, which turns true on a load and false on a failed
 * load. Destroying hands both the view and the flag to the shared helper.
 */
#include "game/ads/RightTopBannerScript.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/BannerSlotHelpers.h"

void RightTopBannerScript::ShowRightopBanner() {
    // The test is on the view and not on isRightBannerLoaded, so calling this again while a held
    // view is still loading makes no second request.
    if (!bannerViewRightTop) RequestRightTopBanner();
}

void RightTopBannerScript::RequestRightTopBanner() {
    bannerViewRightTop = RequestBannerFor(*this, AdsIDS::bannerIDRightTop, engine::AdSize::Banner,
                                          engine::AdPosition::topRight);
}

void RightTopBannerScript::DestroyBanner() { DestroyBannerOf(bannerViewRightTop, isRightBannerLoaded); }

void RightTopBannerScript::HandleOnAdLoaded(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdLoaded event received");
    isRightBannerLoaded = true;
}

void RightTopBannerScript::HandleOnAdFailedToLoad(engine::BannerView&,
                                                  const engine::AdFailedToLoadEventArgs& args) {
    engine::Log::Debug("HandleFailedToReceiveAd event received with message: " + args.message);
    isRightBannerLoaded = false;
}

void RightTopBannerScript::HandleOnAdOpened(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdOpened event received");
}

void RightTopBannerScript::HandleOnAdClosed(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdClosed event received");
}

namespace {
// The initialiser of this namespace-scope constant does the registration, so no function here has
// to call it.
const auto registered = engine::Reflect<RightTopBannerScript>("RightTopBannerScript")
                            .Field("bannerViewRightTop", &RightTopBannerScript::bannerViewRightTop)
                            .Field("isRightBannerLoaded", &RightTopBannerScript::isRightBannerLoaded)
                            .Op("ShowRightopBanner", &RightTopBannerScript::ShowRightopBanner)
                            .Op("RequestRightTopBanner", &RightTopBannerScript::RequestRightTopBanner)
                            .Op("DestroyBanner", &RightTopBannerScript::DestroyBanner);
}
