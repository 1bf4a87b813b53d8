/*
 * Loads, shows and reloads an interstitial for the ad unit that a derived class supplies through
 * adUnitId. OnStart schedules the first request, and HandleOnAdClosed sends the next one after
 * each show. A failed load is only logged, so a new attempt has to come from outside, as when
 * IAdManager finds the ad not loaded.
 */
#include "game/ads/InterstitialAdWrapper.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

// The method is given by name, so renaming RequestInterstitial means changing this string too.
void InterstitialAdWrapper::OnStart() { Invoke("RequestInterstitial", 5); }

void InterstitialAdWrapper::RequestInterstitial() {
    // Without a network the method returns before touching interstitial, so an ad loaded earlier
    // is kept.
    if (!engine::PlatformOf(world()).isNetworkReachable()) {
        engine::Log::Error("Not Connected to Internet");
        return;
    }
    // Every request makes a new ad object, so the handlers must be added each time, and before
    // LoadAd, so that no result can arrive unheard.
    interstitial = engine::PrimaryAdNetworkOf(world()).CreateInterstitialAd(adUnitId());
    interstitial->OnAdLoaded.Add(this, &InterstitialAdWrapper::HandleOnAdLoaded);
    interstitial->OnAdFailedToLoad.Add(this, &InterstitialAdWrapper::HandleOnAdFailedToLoad);
    interstitial->OnAdOpening.Add(this, &InterstitialAdWrapper::HandleOnAdOpened);
    interstitial->OnAdClosed.Add(this, &InterstitialAdWrapper::HandleOnAdClosed);
    interstitial->LoadAd(engine::AdRequest{});
}

void InterstitialAdWrapper::ShowPrimaryInterstitial() {
    engine::Log::Debug("Is Inter Null    " + engine::TextFormOf(interstitial));
    if (interstitial) interstitial->Show();
}

void InterstitialAdWrapper::HandleOnAdLoaded(engine::InterstitialAd&, const engine::AdEventArgs&) {
    engine::Log::Debug("Interstitial HandleAdLoaded event received");
}

void InterstitialAdWrapper::HandleOnAdFailedToLoad(engine::InterstitialAd&,
                                                   const engine::AdFailedToLoadEventArgs& args) {
    engine::Log::Debug("HandleFailedToReceiveAd event received with message: " + args.ToString());
}

void InterstitialAdWrapper::HandleOnAdOpened(engine::InterstitialAd&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdOpened event received");
}

void InterstitialAdWrapper::HandleOnAdClosed(engine::InterstitialAd&, const engine::AdEventArgs&) {
    engine::Log::Debug("HandleAdClosed event received");
    RequestInterstitial();
}
