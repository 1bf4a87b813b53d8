/*
 * Checks the text and the geometry of simulated ads without a world: a shown ad and a clock time
 * go in, a card comes out, and a banner's size, corner and screen size give a rectangle. Two
 * tables drive most of it, one row per situation. The helper that makes the ads fixes the start
 * time at 10, so the times passed in have to count from there.
 */
#include "engine/ads/ad_card.h"

#include <gtest/gtest.h>

namespace {

// Starts the ad at 10 rather than 0, so a card that took the clock for the elapsed time would
// fail. The number 3 decides which advert is shown, which the badge test relies on.
engine::ShownAd shown(engine::FullScreenAdKind kind, double duration, bool testMode = false) {
    engine::ShownAd ad;
    ad.kind = kind;
    ad.number = 3;
    ad.startedAt = 10;
    ad.duration = duration;
    ad.testMode = testMode;
    return ad;
}

struct CardCase {
    engine::FullScreenAdKind kind;
    double duration;
    double elapsed;
    const char* countdown;
    const char* close;
};

TEST(AdCard, TheCountdownAndTheCloseButtonTellThePlayerWhatClosingCosts) {
    using K = engine::FullScreenAdKind;
    // Seconds left are rounded up: 14.2 of 15 leaves 0.8 and reads 1 s, and 0.5 of 5 leaves 4.5
    // and reads 5 s. Before the end the close label depends on the kind; from the end on it is
    // Close for all four.
    const CardCase cases[] = {
        {K::rewarded, 15, 0, "Reward in 15 s", "Close without reward"},
        {K::rewarded, 15, 14.2, "Reward in 1 s", "Close without reward"},
        {K::rewarded, 15, 15, "Reward earned", "Close"},
        {K::videoRewarded, 15, 3, "Reward in 12 s", "Close without reward"},
        {K::interstitial, 5, 0.5, "Ad ends in 5 s", "Close"},
        {K::interstitial, 5, 6, "Thanks for watching", "Close"},
        {K::videoInterstitial, 10, 1, "Ad ends in 9 s", "Skip"},
        {K::videoInterstitial, 10, 10, "Thanks for watching", "Close"},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(std::string(engine::FullScreenAdKindName(c.kind)) + " at " + std::to_string(c.elapsed));
        const engine::AdCard card = engine::DescribeAdCard(shown(c.kind, c.duration), 10 + c.elapsed);
        EXPECT_EQ(card.countdown, c.countdown);
        EXPECT_EQ(card.closeLabel, c.close);
        // Progress stops at 1: the interstitial at 6 of 5 seconds would otherwise give 1.2.
        EXPECT_FLOAT_EQ(card.progress, float(std::min(1.0, c.elapsed / c.duration)));
    }
}

TEST(AdCard, TheBadgeNamesTheKindAndTestAds) {
    EXPECT_EQ(engine::DescribeAdCard(shown(engine::FullScreenAdKind::videoRewarded, 15), 10).badge,
              "Rewarded video");
    EXPECT_EQ(engine::DescribeAdCard(shown(engine::FullScreenAdKind::videoInterstitial, 10, true), 10).badge,
              "Video ad (test)");
    // Compares the characters, since EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(engine::DescribeAdCard(shown(engine::FullScreenAdKind::interstitial, 5), 10).advert->product,
                 engine::AdvertFor(3).product);
    EXPECT_STRNE(engine::AdvertFor(3).product, engine::AdvertFor(4).product) << "the adverts take turns";
}

struct PlaceCase {
    engine::AdSize size;
    engine::AdPosition position;
    float width, height;
    engine::ScreenRect expected;
};

TEST(AdCard, BannersSitInTheirCornersScaledWithTheScreen) {
    using P = engine::AdPosition;
    const auto banner = engine::AdSize::Banner, rectangle = engine::AdSize::MediumRectangle;
    // At 1280x720 the scale is 1 and the margin 8, so top right starts at 1280 - 320 - 8 = 952 and
    // top is centred at (1280 - 320) / 2 = 480. At 2560x1440 size and margin double: x is 2560 -
    // 600 - 16 = 1944, y is 1440 - 500 - 16 = 924. At 640x720 the smaller ratio, 640 / 1280,
    // halves both.
    const PlaceCase cases[] = {
        {banner, P::topLeft, 1280, 720, {8, 8, 320, 50}},
        {banner, P::top, 1280, 720, {480, 8, 320, 50}},
        {banner, P::topRight, 1280, 720, {952, 8, 320, 50}},
        {rectangle, P::bottomLeft, 1280, 720, {8, 462, 300, 250}},
        {rectangle, P::bottomRight, 2560, 1440, {1944, 924, 600, 500}},
        {banner, P::topLeft, 640, 720, {4, 4, 160, 25}}, // a narrow screen scales by its width
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(engine::AdPositionName(c.position));
        const engine::ScreenRect r = engine::PlaceBanner(c.size, c.position, c.width, c.height);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

} // namespace
