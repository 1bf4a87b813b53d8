/*
 * Takes the primary network's interstitial, rewarded and banner ads through loading, showing and
 * ending, and checks which call-backs arrive and when. Each test steps its own world, either by
 * frames, where timing matters, or by ending the pending loads at once. The recurring rule is that
 * nothing is called back inside LoadAd or Show: results come with a later frame or when the test
 * ends the load or the ad. Ad objects are shared pointers, and several tests turn on who still
 * holds one.
 */
#include "engine/core/catalog.h"
#include "tests/engine/ads/ad_test_world.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kUnit = "4182937465018273/1029384761";

struct LoadCase {
    const char* name;
    bool reachable;
    bool fills;
    const char* unit;
    const char* outcome;
};

TEST(PrimaryAdNetwork, ALoadEndsAfterOneSecondOfRealTimeWithItsOutcome) {
    // Each failing row has one thing wrong and the rest in order, so its message can have no other
    // cause. The last unit lacks the digits, slash, digits form of kUnit.
    const LoadCase cases[] = {
        {"fills", true, true, kUnit, "loaded"},
        {"no fill", true, false, kUnit, "failed: No fill"},
        {"offline", false, true, kUnit, "failed: Network Error"},
        {"bad unit", true, true, "banner-left", "failed: Invalid ad unit identifier 'banner-left'"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestWorld t;
        t.platform.SetNetworkReachable(c.reachable);
        t.ads.SetPrimaryFills(c.fills);
        t.world.time().timeScale = 0.001f; // a paused game still loads its ads
        auto ad = t.ads.primary().CreateInterstitialAd(c.unit);
        t.record(*ad);
        ad->LoadAd({});
        // At 30 frames a second a load of one second ends on frame 30, so after 29 nothing may
        // have arrived yet.
        t.frames(29);
        EXPECT_TRUE(t.events.empty());
        EXPECT_TRUE(ad->isLoading());
        t.frames(1);
        EXPECT_EQ(t.takeEvents(), Lines{c.outcome});
        EXPECT_EQ(ad->IsLoaded(), std::string(c.outcome) == "loaded");
    }
}

TEST(PrimaryAdNetwork, AnInterstitialShowsOnceAndItsCallBacksComeOnTheFramesAfter) {
    AdTestWorld t;
    auto ad = t.ads.primary().CreateInterstitialAd(kUnit);
    t.record(*ad);
    ad->LoadAd({});
    // Ends the load and delivers its call-back right away, with no frame in between.
    t.ads.CompletePendingLoads();
    EXPECT_EQ(t.takeEvents(), Lines{"loaded"});

    ad->Show();
    EXPECT_EQ(t.ads.showing(), engine::FullScreenAdKind::interstitial);
    EXPECT_TRUE(t.events.empty()) << "nothing is called back inside Show";
    EXPECT_FALSE(ad->IsLoaded()) << "a shown interstitial is used up";
    t.frames(1);
    EXPECT_EQ(t.takeEvents(), Lines{"opening"});

    t.ads.PlayerCloses();
    EXPECT_EQ(t.takeEvents(), Lines{"closed"});
    EXPECT_FALSE(t.ads.showing());

    // Showing a used interstitial is refused in silence: no call-back comes, unlike the rewarded
    // ad, which reports why it failed to show.
    ad->Show();
    t.frames(1);
    EXPECT_FALSE(t.ads.showing());
    EXPECT_TRUE(t.events.empty());
}

struct EndingCase {
    const char* name;
    // A member function pointer lets one loop try the three endings, each of which takes no
    // arguments.
    void (engine::AdNetworks::*act)();
    Lines events;
};

TEST(PrimaryAdNetwork, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    const EndingCase cases[] = {
        {"watched", &engine::AdNetworks::PlayerWatches, {"earned 1 Coins", "closed"}},
        {"skipped", &engine::AdNetworks::PlayerSkips, {"closed"}},
        {"closed early", &engine::AdNetworks::PlayerCloses, {"closed"}},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestWorld t;
        auto ad = t.ads.primary().CreateRewardedAd(kUnit);
        t.record(*ad);
        ad->LoadAd({});
        t.ads.CompletePendingLoads();
        ad->Show();
        t.frames(1);
        // Throws away the loaded and opening lines, so the comparison below sees just what the
        // ending caused.
        t.takeEvents();
        (t.ads.*c.act)();
        EXPECT_EQ(t.takeEvents(), c.events);
        EXPECT_FALSE(t.ads.showing());
    }
}

TEST(PrimaryAdNetwork, ARewardedCountdownPaysAtItsEndAndClosingAfterwardsPaysNoMore) {
    AdTestWorld t;
    auto ad = t.ads.primary().CreateRewardedAd(kUnit);
    t.record(*ad);
    ad->LoadAd({});
    t.ads.CompletePendingLoads();
    ad->Show();
    t.frames(1);
    t.takeEvents();
    // With the frame above this makes about 14.53 seconds, short of the 15 second countdown; the
    // next 0.6 brings it to about 15.13, past the end.
    t.seconds(14.5);
    EXPECT_TRUE(t.events.empty());
    t.seconds(0.6);
    EXPECT_EQ(t.takeEvents(), Lines{"earned 1 Coins"});
    EXPECT_EQ(t.ads.showing(), engine::FullScreenAdKind::rewarded) << "the player still has to close it";
    // The reward was paid when the countdown ended, so closing adds the closed line and no second
    // reward.
    t.ads.PlayerCloses();
    EXPECT_EQ(t.takeEvents(), Lines{"closed"});
}

TEST(PrimaryAdNetwork, ARewardedAdThatCannotShowSaysWhy) {
    AdTestWorld t;
    auto rewarded = t.ads.primary().CreateRewardedAd(kUnit);
    t.record(*rewarded);
    // Nothing has been loaded, so this first refusal is about loading; the second, below, is about
    // the screen being taken.
    rewarded->Show();
    t.frames(1);
    EXPECT_EQ(t.takeEvents(), Lines{"failed to show: The rewarded ad is not loaded."});

    // Left unrecorded, so its own opening does not mix with the rewarded ad's lines.
    auto interstitial = t.ads.primary().CreateInterstitialAd(kUnit);
    interstitial->LoadAd({});
    rewarded->LoadAd({});
    t.ads.CompletePendingLoads();
    t.takeEvents();
    interstitial->Show();
    rewarded->Show();
    t.frames(1);
    EXPECT_EQ(t.takeEvents(), Lines{"failed to show: Another ad is already on screen."});
    EXPECT_EQ(t.ads.showing(), engine::FullScreenAdKind::interstitial);
    EXPECT_TRUE(rewarded->IsLoaded()) << "a refused show keeps the ad for later";
}

TEST(PrimaryAdNetwork, ADroppedInterstitialStillReportsItsLoadButADestroyedOneNever) {
    AdTestWorld t;
    auto dropped = t.ads.primary().CreateInterstitialAd(kUnit);
    t.record(*dropped);
    dropped->LoadAd({});
    // Gives up the test's pointer while the load is running. The loaded line still comes, so the
    // network itself has to keep a loading ad and its handlers alive.
    dropped.reset();

    auto destroyed = t.ads.primary().CreateInterstitialAd(kUnit);
    // Writes a line of its own, so a call-back from the destroyed ad would show up as an extra x.
    destroyed->OnAdLoaded.Add(
        [&](engine::InterstitialAd&, const engine::AdEventArgs&) { t.events.push_back("x"); });
    destroyed->LoadAd({});
    // Destroy, unlike dropping the pointer, calls off the report of the load.
    destroyed->Destroy();

    t.seconds(1);
    EXPECT_EQ(t.takeEvents(), Lines{"loaded"});
}

class Receiver : public engine::Component {
  public:
    // Static, because the count is read after the component that would have held it is gone.
    static inline int calls = 0;
    void Loaded(engine::InterstitialAd&, const engine::AdEventArgs&) { ++calls; }
};

TEST(PrimaryAdNetwork, AComponentGoneBeforeItsCallBackIsNotCalled) {
    AdTestWorld t;
    engine::SceneObject* object = t.world.CreateObject("wrapper");
    auto* receiver = object->AddComponent<Receiver>();
    auto ad = t.ads.primary().CreateInterstitialAd(kUnit);
    // Adding the component with its method, rather than a lambda, tells the event whom the handler
    // belongs to, so it can leave out a receiver that has been destroyed.
    ad->OnAdLoaded.Add(receiver, &Receiver::Loaded);
    ad->LoadAd({});
    t.world.Destroy(object);
    // One frame lets the destruction happen and is far short of the 30 that the load needs, so the
    // load ends with its receiver already gone.
    t.frames(1);
    t.ads.CompletePendingLoads(); // would call into freed memory without the guard
    EXPECT_EQ(Receiver::calls, 0);
    // The load itself still ends as usual; just the call to the missing receiver is left out.
    EXPECT_FALSE(ad->isLoading());
}

TEST(PrimaryAdNetwork, BannerSlotsShowWhatTheirViewsAre) {
    AdTestWorld t;
    using State = engine::AdNetworks::BannerState;
    // The slot follows from size and position: a banner at top left is left, one at top is center,
    // and a medium rectangle is big wherever it stands.
    auto left = t.ads.primary().CreateBannerView(kUnit, engine::AdSize::Banner, engine::AdPosition::topLeft);
    auto big = t.ads.primary().CreateBannerView(kUnit, engine::AdSize::MediumRectangle,
                                                engine::AdPosition::topRight);
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::left), State::hidden)
        << "a view that is not loaded shows nothing";
    left->LoadAd({});
    big->LoadAd({});
    t.ads.CompletePendingLoads();
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::left), State::visible);
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::big), State::visible)
        << "the medium rectangle at any corner";
    // None means that the slot has no view, while hidden means that there is one but it is not
    // showing.
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::center), State::none);

    big->Hide();
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::big), State::hidden);
    big->Show();
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::big), State::visible);
    left->Destroy();
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::left), State::none);
    // Releasing the last pointer empties the slot just as Destroy does, so game code has to keep
    // its views for as long as they should show.
    big.reset();
    EXPECT_EQ(t.ads.bannerState(engine::BannerSlot::big), State::none) << "a view nobody holds is gone";
}

TEST(PrimaryAdNetwork, TappingABannerOpensItsPageAndComingBackClosesIt) {
    AdTestWorld t;
    auto centre = t.ads.primary().CreateBannerView(kUnit, engine::AdSize::Banner, engine::AdPosition::top);
    t.record(*centre);
    EXPECT_FALSE(t.ads.TapBanner(engine::BannerSlot::center)) << "nothing visible to tap";
    centre->LoadAd({});
    t.ads.CompletePendingLoads();
    // Opening and closing are both reported without a frame being run, unlike the opening of a
    // full-screen ad, which waits for one.
    EXPECT_TRUE(t.ads.TapBanner(engine::BannerSlot::center));
    EXPECT_TRUE(t.ads.openedBannerPage());
    t.ads.LeaveBannerPage();
    EXPECT_EQ(t.takeEvents(), (Lines{"loaded", "opening", "closed"}));
    EXPECT_FALSE(t.ads.openedBannerPage());
}

TEST(PrimaryAdNetwork, InitializationReportsEveryAdapterOnTheNextFrame) {
    AdTestWorld t;
    // Works on a copy and hands it back whole, so the settings not touched here keep their values.
    auto settings = t.ads.settings();
    settings.adapters = {{"Alpha", engine::AdapterState::ready}, {"Beta", engine::AdapterState::notReady}};
    t.ads.SetSettings(settings);
    engine::InitializationStatus reported;
    t.ads.primary().Initialize([&](const engine::InitializationStatus& s) { reported = s; });
    // The status must not arrive inside Initialize, so a caller can finish its own set-up first.
    EXPECT_TRUE(reported.empty());
    t.frames(1);
    EXPECT_EQ(reported, settings.adapters);
    EXPECT_TRUE(t.ads.primary().isInitialized());
}

TEST(PrimaryAdNetwork, AnAdObjectReadsAsItsTextForm) {
    AdTestWorld t;
    auto view = t.ads.primary().CreateBannerView(kUnit, engine::AdSize::Banner, engine::AdPosition::topLeft);
    // The serial is read from the view, so the expected text does not depend on how many ads were
    // made before.
    const std::string id = "#" + std::to_string(view->serial());
    EXPECT_EQ(view->ToString(), "BannerView" + id + "(" + kUnit + ", 320x50, top left, idle)");
    view->LoadAd({});
    view->Hide();
    // Hidden and loading are reported side by side, since hiding a view does not stop its load.
    EXPECT_EQ(view->ToString(), "BannerView" + id + "(" + kUnit + ", 320x50, top left, hidden, loading)");
    // A null pointer has an empty text form, so printing an ad that was never made needs no check.
    EXPECT_EQ(engine::TextFormOf(std::shared_ptr<engine::BannerView>()), "");
}

} // namespace
