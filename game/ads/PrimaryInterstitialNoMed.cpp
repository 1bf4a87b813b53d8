/*
 * Runs the shared interstitial cycle on the ad unit without mediation and registers the class.
 */
#include "game/ads/PrimaryInterstitialNoMed.h"

#include "game/ads/AdsIDS.h"

const std::string& PrimaryInterstitialNoMed::adUnitId() const {
    return AdsIDS::interstitialAdIDWithoutMediation;
}

namespace {
const auto registered = InterstitialAdWrapper::Describe<PrimaryInterstitialNoMed>("PrimaryInterstitialNoMed");
}
