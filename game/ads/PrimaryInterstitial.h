#pragma once

#include "game/ads/InterstitialAdWrapper.h"

// The interstitial wrapper on the mediated ad unit (AdsIDS.interstitialAdIDMediation).
class PrimaryInterstitial : public InterstitialAdWrapper {
  protected:
    const std::string& adUnitId() const override;
};
