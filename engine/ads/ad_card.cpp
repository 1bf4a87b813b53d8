/*
 * Turns the state of a full-screen ad at a given moment into the texts, progress and close
 * behaviour of its card, and works out where a banner sits on screen. Both are computed afresh
 * from their arguments, with no state kept between calls. The adverts come from a constant table,
 * so the card's pointer to one stays valid and owns nothing.
 */
#include "engine/ads/ad_card.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr SampleAdvert kAdverts[] = {
    {"Fizzwell Lemon Soda", "Sparkling sunshine in a can.", "Taste it", 0xF2C230},
    {"Trailhead Boots", "Grip for every road you drive.", "Shop now", 0x8C5A3C},
    {"Pocket Garden", "Fresh herbs on your windowsill.", "Start growing", 0x4CAF50},
    {"Nimbus Headphones", "Quiet the traffic, keep the music.", "Listen", 0x3F6FD8},
    {"Sprocket Coffee", "Roasted for early drivers.", "Order a bag", 0x6D4C41},
};

constexpr float kReferenceWidth = 1280, kReferenceHeight = 720, kMargin = 8;

bool isRewarded(FullScreenAdKind kind) {
    return kind == FullScreenAdKind::rewarded || kind == FullScreenAdKind::videoRewarded;
}

std::string badgeOf(const ShownAd& ad) {
    std::string badge;
    switch (ad.kind) {
    case FullScreenAdKind::interstitial:
        badge = "Ad";
        break;
    case FullScreenAdKind::rewarded:
        badge = "Rewarded ad";
        break;
    case FullScreenAdKind::videoInterstitial:
        badge = "Video ad";
        break;
    case FullScreenAdKind::videoRewarded:
        badge = "Rewarded video";
        break;
    }
    return ad.testMode ? badge + " (test)" : badge;
}

} // namespace

// Wraps any number onto the table, negatives included: with five adverts, 7 gives 2, while -1 % 5
// is -1, then 4 after adding 5.
const SampleAdvert& AdvertFor(int number) {
    constexpr int kCount = int(std::size(kAdverts));
    return kAdverts[((number % kCount) + kCount) % kCount];
}

AdCard DescribeAdCard(const ShownAd& ad, double now) {
    AdCard card;
    card.badge = badgeOf(ad);
    card.advert = &AdvertFor(ad.number);
    const double remaining = std::max(0.0, ad.remaining(now));
    // Rounds up, so 2.1 s left reads 3; the tiny subtraction keeps rounding noise just above 3
    // from reading 4.
    card.secondsLeft = int(std::ceil(remaining - 1e-9));
    card.finished = ad.ranToEnd(now);
    // With 2 s left of 5 this is 0.6; a zero duration counts as full, avoiding the division.
    card.progress = ad.duration > 0 ? float(std::clamp(1.0 - remaining / ad.duration, 0.0, 1.0)) : 1.0f;
    const std::string left = std::to_string(card.secondsLeft) + " s";
    if (isRewarded(ad.kind)) {
        card.countdown = card.finished ? "Reward earned" : "Reward in " + left;
        card.closeLabel = card.finished ? "Close" : "Close without reward";
        card.closeForfeitsReward = !card.finished;
    } else {
        card.countdown = card.finished ? "Thanks for watching" : "Ad ends in " + left;
        // Only an unfinished video interstitial ends as skipped; a plain interstitial closed early
        // still ends as closed.
        const bool skips = ad.kind == FullScreenAdKind::videoInterstitial && !card.finished;
        card.closeLabel = skips ? "Skip" : "Close";
        card.closeEnding = skips ? AdEnding::skipped : AdEnding::closed;
    }
    return card;
}

ScreenRect PlaceBanner(AdSize size, AdPosition position, float screenWidth, float screenHeight) {
    // The smaller ratio keeps the banner's proportions: at 2560 x 1080 the scale is 1.5, so a 320
    // x 50 banner becomes 480 x 75 with a margin of 12.
    const float scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
    ScreenRect r{0, 0, float(size.width) * scale, float(size.height) * scale};
    const float margin = kMargin * scale;
    const float left = margin, right = screenWidth - r.width - margin, centre = (screenWidth - r.width) / 2;
    const float top = margin, bottom = screenHeight - r.height - margin;
    const bool atLeft = position == AdPosition::topLeft || position == AdPosition::bottomLeft;
    const bool atRight = position == AdPosition::topRight || position == AdPosition::bottomRight;
    const bool atBottom = position == AdPosition::bottom || position == AdPosition::bottomLeft ||
                          position == AdPosition::bottomRight;
    // Positions naming neither side are centred, and those not at the bottom go to the top.
    r.x = atLeft ? left : atRight ? right : centre;
    r.y = atBottom ? bottom : top;
    return r;
}

} // namespace engine
