/*
 * Plays the video network's ads and turns its finish reports into a reward event. OnStart adds
 * this object as a listener and OnDestroyed removes it, and the network's callbacks arrive in
 * between. Each show method first checks that its own placement is ready and otherwise only logs,
 * so callers get no result from the call itself.
 */
#include "game/ads/IVideoAds.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

engine::Event<> IVideoAds::OnRewardedAdCompleteEvent;

namespace {
const std::string kRewardedPlacement(engine::VideoAdNetwork::kRewardedPlacement);
}

void IVideoAds::OnStart() { engine::VideoAdNetworkOf(world()).AddListener(this); }

void IVideoAds::OnDestroyed() {
    // Looks the ad system up as a pointer and does nothing if the world no longer has one, since
    // there is then no listener list to leave.
    if (auto* networks = world().system<engine::AdNetworks>()) networks->video().RemoveListener(this);
}

bool IVideoAds::IsReady() { return engine::VideoAdNetworkOf(world()).IsReady(); }

void IVideoAds::ShowInterstitialAd() {
    engine::VideoAdNetwork& network = engine::VideoAdNetworkOf(world());
    if (network.IsReady())
        network.Show();
    else
        engine::Log::Debug("Interstitial ad not ready at the moment! Please try again later!");
}

void IVideoAds::ShowRewardedVideo() {
    engine::VideoAdNetwork& network = engine::VideoAdNetworkOf(world());
    if (network.IsReady(kRewardedPlacement))
        network.Show(kRewardedPlacement);
    else
        engine::Log::Debug("Rewarded video is not ready at the moment! Please try again later!");
}

// Only an ad watched to its end raises the event. A skipped one ends silently and a failed one
// leaves a warning, so neither leads to a reward.
void IVideoAds::OnVideoAdsDidFinish(const std::string&, engine::ShowResult result) {
    switch (result) {
    case engine::ShowResult::failed:
        engine::Log::Warning("The ad did not finish due to an error.");
        break;
    case engine::ShowResult::finished:
        if (OnRewardedAdCompleteEvent.count() > 0) OnRewardedAdCompleteEvent.Raise();
        break;
    case engine::ShowResult::skipped:
        break;
    }
}

// These callbacks need no action: readiness is asked for through IsReady at the moment of showing.
void IVideoAds::OnVideoAdsReady(const std::string&) {}
void IVideoAds::OnVideoAdsDidError(const std::string&) {}
void IVideoAds::OnVideoAdsDidStart(const std::string&) {}

namespace {
const auto registered = engine::Reflect<IVideoAds>("IVideoAds")
                            .Op("IsReady", &IVideoAds::IsReady)
                            .Op("ShowInterstitialAd", &IVideoAds::ShowInterstitialAd)
                            .Op("ShowRewardedVideo", &IVideoAds::ShowRewardedVideo);
}
