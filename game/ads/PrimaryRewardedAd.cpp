/*
 * Takes one rewarded ad object through load, show and reload. OnStart creates it, attaches the
 * handlers and schedules the first load; HandleRewardedAdClosed asks for the next. Earning and
 * closing are separate events, and only HandleUserEarnedReward raises OnRewardedAdCompleted, so an
 * ad closed early brings a new load but no reward.
 */
#include "game/ads/PrimaryRewardedAd.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/text_codec.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/ads/AdsIDS.h"

engine::Event<> PrimaryRewardedAd::OnRewardedAdCompleted;

void PrimaryRewardedAd::OnStart() {
    // Created now although its first scheduled load is 7 seconds away, so IAdManager already finds
    // an object and can ask for a load sooner.
    rewardedAd = engine::PrimaryAdNetworkOf(world()).CreateRewardedAd(AdsIDS::rewardedAdID);
    // The handlers are added once because the object is reused. Adding them with every load would
    // run them repeatedly: after three loads, one earned reward would be reported three times.
    rewardedAd->OnAdLoaded.Add(this, &PrimaryRewardedAd::HandleRewardedAdLoaded);
    rewardedAd->OnAdFailedToLoad.Add(this, &PrimaryRewardedAd::HandleRewardedAdFailedToLoad);
    rewardedAd->OnAdOpening.Add(this, &PrimaryRewardedAd::HandleRewardedAdOpening);
    rewardedAd->OnAdFailedToShow.Add(this, &PrimaryRewardedAd::HandleRewardedAdFailedToShow);
    rewardedAd->OnUserEarnedReward.Add(this, &PrimaryRewardedAd::HandleUserEarnedReward);
    rewardedAd->OnAdClosed.Add(this, &PrimaryRewardedAd::HandleRewardedAdClosed);
    Invoke("RequestRewardBasedVideo", 7);
}

void PrimaryRewardedAd::RequestRewardBasedVideo() {
    // A request made offline is dropped, not queued; a later call has to ask again.
    if (!engine::PlatformOf(world()).isNetworkReachable()) {
        engine::Log::Error("Not Connected to Internet");
        return;
    }
    // The pointer is empty until OnStart has run, and a call before that does nothing.
    if (rewardedAd) rewardedAd->LoadAd(engine::AdRequest{});
}

void PrimaryRewardedAd::ShowRewardedAd() {
    if (rewardedAd) rewardedAd->Show();
}

void PrimaryRewardedAd::HandleRewardedAdLoaded(engine::RewardedAd&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleRewardedAdLoaded event received");
}

void PrimaryRewardedAd::HandleRewardedAdFailedToLoad(engine::RewardedAd&,
                                                     const engine::AdFailedToLoadEventArgs& args) {
    engine::Log::Debug("HandleRewardedAdFailedToLoad event received with message: " + args.ToString());
}

void PrimaryRewardedAd::HandleRewardedAdOpening(engine::RewardedAd&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleRewardedAdOpening event received");
}

void PrimaryRewardedAd::HandleRewardedAdFailedToShow(engine::RewardedAd&,
                                                     const engine::AdErrorEventArgs& args) {
    engine::Log::Debug("HandleRewardedAdFailedToShow event received with message: " + args.ToString());
}

// The amount and type go into the log only. The event has no arguments, so its listeners decide
// what the player receives.
void PrimaryRewardedAd::HandleUserEarnedReward(engine::RewardedAd&, const engine::Reward& reward) {
    engine::Log::Debug("HandleRewardedAdRewarded event received for " + engine::FormatNumber(reward.amount) +
                       " " + reward.type);
    if (OnRewardedAdCompleted.count() > 0) OnRewardedAdCompleted.Raise();
}

void PrimaryRewardedAd::HandleRewardedAdClosed(engine::RewardedAd&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleRewardedAdClosed event received");
    // Runs after every close, whether or not a reward was earned, so that the next ad is on its
    // way before it is asked for.
    RequestRewardBasedVideo();
}

namespace {
const auto registered = engine::Reflect<PrimaryRewardedAd>("PrimaryRewardedAd")
                            .Field("rewardedAd", &PrimaryRewardedAd::rewardedAd)
                            .Op("RequestRewardBasedVideo", &PrimaryRewardedAd::RequestRewardBasedVideo)
                            .Op("ShowRewardedAd", &PrimaryRewardedAd::ShowRewardedAd);
}
