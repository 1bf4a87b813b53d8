#include "engine/ads/rewarded_ad.h"

namespace engine {

RewardedAd::RewardedAd(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId)
    : AdObject(core, std::move(adUnitId), "RewardedAd") {}

void RewardedAd::LoadAd(const AdRequest&) {
    if (Access a = access()) startLoad(*a.core, true);
}

void RewardedAd::Show() {
    Access a = access();
    if (!a) return;
    const auto refuse = [&](std::string why) {
        post<RewardedAd>(*a.core, &RewardedAd::OnAdFailedToShow, AdErrorEventArgs{std::move(why)});
    };
    if (destroyed_ || state_ != LoadState::loaded) return refuse("The rewarded ad is not loaded.");
    if (a.core->shown) return refuse("Another ad is already on screen.");
    state_ = LoadState::idle;
    a.core->PutOnScreen(FullScreenAdKind::rewarded, a.core->settings.rewardedSeconds).primaryAd =
        shared_from_this();
    post<RewardedAd>(*a.core, &RewardedAd::OnAdOpening, AdEventArgs{});
}

void RewardedAd::LoadFinished(AdNetworkCore& core, const std::optional<std::string>& failure) {
    finishLoad<RewardedAd>(core, failure);
}

void RewardedAd::RewardEarned(AdNetworkCore& core) {
    post<RewardedAd>(core, &RewardedAd::OnUserEarnedReward, core.settings.reward);
}

void RewardedAd::ShowEnded(AdNetworkCore& core) {
    post<RewardedAd>(core, &RewardedAd::OnAdClosed, AdEventArgs{});
}

} // namespace engine
