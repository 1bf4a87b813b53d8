#pragma once

#include "game/ads/InterstitialAdWrapper.h"

// The interstitial wrapper on the ad unit without mediation (AdsIDS.interstitialAdIDWithoutMediation).
class PrimaryInterstitialNoMed : public InterstitialAdWrapper {
  protected:
    const std::string& adUnitId() const override;
};
