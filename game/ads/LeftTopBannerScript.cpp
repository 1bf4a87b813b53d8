/*
 * Fills and empties the top-left banner slot and tracks its state in two members. The view pointer
 * is set as soon as a banner is requested, while isLeftBannerLoaded turns true only once the load
 * succeeds. ShowLeftTopBanner goes by the pointer and IAdManager by the flag.
 */
#include "game/ads/LeftTopBannerScript.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/BannerSlotHelpers.h"

void LeftTopBannerScript::ShowLeftTopBanner() {
    engine::Log::Debug("Left Banner " + engine::TextFormOf(bannerViewLeftTop));
    // A view that is still loading counts as present, so repeated calls do not pile up requests.
    if (!bannerViewLeftTop) RequestLeftTopBanner();
}

void LeftTopBannerScript::RequestLeftTopBanner() {
    bannerViewLeftTop =
        RequestBannerFor(*this, AdsIDS::bannerIDLeftTop, engine::AdSize::Banner, engine::AdPosition::topLeft);
}

// Hands over the pointer and the flag together, as both describe the slot. IAdManager calls this
// whenever it shows the right or centre banner, so it is also reached while the slot is empty.
void LeftTopBannerScript::DestroyBanner() { DestroyBannerOf(bannerViewLeftTop, isLeftBannerLoaded); }

void LeftTopBannerScript::HandleOnAdLoaded(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("Banner HandleAdLoaded event received");
    // From now on IAdManager leaves out its call to ShowLeftTopBanner, until the flag is false
    // again.
    isLeftBannerLoaded = true;
}

void LeftTopBannerScript::HandleOnAdFailedToLoad(engine::BannerView&,
                                                 const engine::AdFailedToLoadEventArgs& args) {
    engine::Log::Debug("Banner HandleFailedToReceiveAd event received with message: " + args.message);
    isLeftBannerLoaded = false;
}

void LeftTopBannerScript::HandleOnAdOpened(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("Banner HandleAdOpened event received");
}

void LeftTopBannerScript::HandleOnAdClosed(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("BannerHandleAdClosed event received");
}

namespace {
const auto registered = engine::Reflect<LeftTopBannerScript>("LeftTopBannerScript")
                            .Field("bannerViewLeftTop", &LeftTopBannerScript::bannerViewLeftTop)
                            .Field("isLeftBannerLoaded", &LeftTopBannerScript::isLeftBannerLoaded)
                            .Op("ShowLeftTopBanner", &LeftTopBannerScript::ShowLeftTopBanner)
                            .Op("RequestLeftTopBanner", &LeftTopBannerScript::RequestLeftTopBanner)
                            .Op("DestroyBanner", &LeftTopBannerScript::DestroyBanner);
}
