/*
 * Runs the shared interstitial cycle on the mediated ad unit and registers the class.
 */
#include "game/ads/PrimaryInterstitial.h"

#include "game/ads/AdsIDS.h"

const std::string& PrimaryInterstitial::adUnitId() const { return AdsIDS::interstitialAdIDMediation; }

namespace {
const auto registered = InterstitialAdWrapper::Describe<PrimaryInterstitial>("PrimaryInterstitial");
}
