#pragma once

#include "engine/ads/interstitial_ad.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

#include <memory>
#include <string>

// Keeps one interstitial of the primary network loaded for an ad unit: the first request 5 seconds
// after it starts, a new one after every interstitial shown. PrimaryInterstitial and
// PrimaryInterstitialNoMed are this on their own ad units.
class InterstitialAdWrapper : public engine::Component {
  public:
    // Absent until the first request; replaced (not destroyed) by every request.
    std::shared_ptr<engine::InterstitialAd> interstitial;

    void OnStart() override;

    void RequestInterstitial();
    void ShowPrimaryInterstitial();

    void HandleOnAdLoaded(engine::InterstitialAd& sender, const engine::AdEventArgs& args);
    void HandleOnAdFailedToLoad(engine::InterstitialAd& sender, const engine::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(engine::InterstitialAd& sender, const engine::AdEventArgs& args);
    void HandleOnAdClosed(engine::InterstitialAd& sender, const engine::AdEventArgs& args);

    // Registers a wrapper class's fields and operations under its own name.
    template <class Wrapper>
    static engine::Reflect<Wrapper> Describe(std::string name) {
        using Interstitial = std::shared_ptr<engine::InterstitialAd>;
        return std::move(
            engine::Reflect<Wrapper>(std::move(name))
                .Field("interstitial", static_cast<Interstitial Wrapper::*>(&Wrapper::interstitial))
                .Op("RequestInterstitial", static_cast<void (Wrapper::*)()>(&Wrapper::RequestInterstitial))
                .Op("ShowPrimaryInterstitial",
                    static_cast<void (Wrapper::*)()>(&Wrapper::ShowPrimaryInterstitial)));
    }

  protected:
    virtual const std::string& adUnitId() const = 0;
};
