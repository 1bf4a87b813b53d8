#include "engine/ads/interstitial_ad.h"

#include "engine/core/log.h"

namespace engine {

InterstitialAd::InterstitialAd(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId)
    : AdObject(core, std::move(adUnitId), "InterstitialAd") {}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (Access a = access()) startLoad(*a.core, true);
}

void InterstitialAd::Show() {
    std::string refusal;
    {
        Access a = access();
        if (!a) return;
        if (destroyed_ || state_ != LoadState::loaded) {
            refusal = "is not loaded";
        } else if (a.core->shown) {
            refusal = "waits: another ad is on screen";
        } else {
            state_ = LoadState::idle;
            a.core->PutOnScreen(FullScreenAdKind::interstitial, a.core->settings.interstitialSeconds)
                .primaryAd = shared_from_this();
            post<InterstitialAd>(*a.core, &InterstitialAd::OnAdOpening, AdEventArgs{});
        }
    }
    if (!refusal.empty())
        Log::Debug("primary ad network: interstitial " + adUnitId() + " not shown, it " + refusal);
}

void InterstitialAd::LoadFinished(AdNetworkCore& core, const std::optional<std::string>& failure) {
    finishLoad<InterstitialAd>(core, failure);
}

void InterstitialAd::ShowEnded(AdNetworkCore& core) {
    post<InterstitialAd>(core, &InterstitialAd::OnAdClosed, AdEventArgs{});
}

} // namespace engine
