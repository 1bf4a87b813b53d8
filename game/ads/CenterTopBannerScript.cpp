/*
 * Runs the banner slot at the top of the screen, with the standard banner size and a fixed
 * position. Whether bannerViewCenterTop is set decides what showing does: reveal the kept view, or
 * request one. The request wires the view's events to the four handlers here, and destroying the
 * view makes the next show start afresh.
 */
#include "game/ads/CenterTopBannerScript.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/BannerSlotHelpers.h"

// After HideBanner the pointer is still set, so this shows the same view without a new request.
void CenterTopBannerScript::ShowCenteropBanner() {
    if (bannerViewCenterTop)
        bannerViewCenterTop->Show();
    else
        RequestCenterTopBanner();
}

// Takes the identifier as it stands at this moment; a later AdsIDS::Load does not reach a view
// already requested.
void CenterTopBannerScript::RequestCenterTopBanner() {
    bannerViewCenterTop =
        RequestBannerFor(*this, AdsIDS::bannerIDCenterTop, engine::AdSize::Banner, engine::AdPosition::top);
}

// The log line is written even when the slot is empty, so it does not prove that a banner was on
// screen.
void CenterTopBannerScript::HideBanner() {
    if (bannerViewCenterTop) bannerViewCenterTop->Hide();
    engine::Log::Debug("Hide Center Top Banner");
}

// Both members are passed by reference and reset by the helper. On an empty slot only the flag is
// cleared.
void CenterTopBannerScript::DestroyBanner() { DestroyBannerOf(bannerViewCenterTop, isCenterBannerLoaded); }

void CenterTopBannerScript::HandleOnAdLoaded(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdLoaded event received");
}

void CenterTopBannerScript::HandleOnAdFailedToLoad(engine::BannerView&,
                                                   const engine::AdFailedToLoadEventArgs& args) {
    engine::Log::Debug("HandleFailedToReceiveAd event received with message: " + args.message);
    isCenterBannerLoaded = true;
}

void CenterTopBannerScript::HandleOnAdOpened(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdOpened event received");
    isCenterBannerLoaded = false;
}

void CenterTopBannerScript::HandleOnAdClosed(engine::BannerView&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdClosed event received");
}

namespace {
// Registered names are plain strings and must be kept in step by hand when a member is added or
// removed.
const auto registered = engine::Reflect<CenterTopBannerScript>("CenterTopBannerScript")
                            .Field("bannerViewCenterTop", &CenterTopBannerScript::bannerViewCenterTop)
                            .Field("isCenterBannerLoaded", &CenterTopBannerScript::isCenterBannerLoaded)
                            .Op("ShowCenteropBanner", &CenterTopBannerScript::ShowCenteropBanner)
                            .Op("RequestCenterTopBanner", &CenterTopBannerScript::RequestCenterTopBanner)
                            .Op("HideBanner", &CenterTopBannerScript::HideBanner)
                            .Op("DestroyBanner", &CenterTopBannerScript::DestroyBanner);
}
