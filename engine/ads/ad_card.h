#pragma once

#include "engine/ads/ad_network_core.h"

#include <cstdint>
#include <string>

namespace engine {

// A sample advert of a made-up product, shown by both networks.
struct SampleAdvert {
    const char* product;
    const char* tagline;
    const char* callToAction;
    std::uint32_t colour; // 0xRRGGBB
};

// The advert of the how-manieth ad (or banner serial): the adverts take turns.
const SampleAdvert& AdvertFor(int number);

// What the full-screen ad card shows at a moment.
struct AdCard {
    std::string badge; // "Ad", "Rewarded ad", "Video ad", "Rewarded video", each "(test)" in test mode
    const SampleAdvert* advert = nullptr;
    int secondsLeft = 0;    // whole seconds of the countdown left, rounded up
    std::string countdown;  // "Closes in 4 s", "Reward in 12 s", "Reward earned", ...
    std::string closeLabel; // what the close button says: closing a rewarded ad early forfeits the reward
    AdEnding closeEnding = AdEnding::closed; // what pressing it does (a video that may be skipped: skipped)
    bool closeForfeitsReward = false;
    float progress = 0;    // 0 at the start, 1 at the end of the countdown
    bool finished = false; // the countdown reached its end
};

AdCard DescribeAdCard(const ShownAd& ad, double now);

// A rectangle of the screen, in pixels from the top left corner.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Where a banner of this size and position sits on a screen of that size: sizes are for a 1280 x 720
// reference screen, scaled with the screen's smaller ratio, with a small margin from the edges.
ScreenRect PlaceBanner(AdSize size, AdPosition position, float screenWidth, float screenHeight);

} // namespace engine
