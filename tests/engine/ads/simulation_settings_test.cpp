/*
 * Checks what the simulation's settings change: how the pretend player ends ads, how long loads
 * take and which thread runs the call-backs. It also covers what call-backs may do to shared
 * lists: add systems to the world in the middle of a frame, and subscribe to an event while
 * another thread raises it. Settings are copied, changed and set back before the ad is loaded. The
 * two threaded tests wait or join before they read results.
 */
#include "engine/core/event.h"
#include "tests/engine/ads/ad_test_world.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr const char* kUnit = "4182937465018273/1029384763";

TEST(AdSimulation, APlayerWhoWatchesLetsEachAdRunItsCountdown) {
    AdTestWorld t;
    auto settings = t.ads.settings();
    settings.player = engine::PlayerChoice::watches;
    t.ads.SetSettings(settings);
    auto ad = t.ads.primary().CreateRewardedAd(kUnit);
    t.record(*ad);
    ad->LoadAd({});
    t.ads.CompletePendingLoads();
    ad->Show();
    // Stops at 14.9 of 15 seconds, before the reward; the next 0.2 crosses the end, and this
    // player then closes the ad without being told to.
    t.seconds(14.9);
    EXPECT_EQ(t.takeEvents(), (Lines{"loaded", "opening"}));
    t.seconds(0.2);
    EXPECT_EQ(t.takeEvents(), (Lines{"earned 1 Coins", "closed"}));
}

TEST(AdSimulation, APlayerWhoSkipsEndsEachAdOnTheNextFrame) {
    AdTestWorld t;
    auto settings = t.ads.settings();
    settings.player = engine::PlayerChoice::skips;
    settings.primary.loadSeconds = 0.5;
    t.ads.SetSettings(settings);
    auto ad = t.ads.primary().CreateRewardedAd(kUnit);
    t.record(*ad);
    ad->LoadAd({});
    // Enough only because loadSeconds was cut to 0.5: it covers 15 frames, where the usual load
    // takes 30.
    t.seconds(0.5);
    ad->Show();
    // Opening and closing fall into the same frame, in that order, and no reward comes between
    // them.
    t.frames(1);
    EXPECT_EQ(t.takeEvents(), (Lines{"loaded", "opening", "closed"}));
}

TEST(AdSimulation, TheAdCardsButtonsActOnTheNextFrame) {
    AdTestWorld t;
    auto ad = t.ads.primary().CreateInterstitialAd(kUnit);
    ad->LoadAd({});
    t.ads.CompletePendingLoads();
    ad->Show();
    // Only notes the wish, so the ad is still showing on the next line; PlayerCloses would end it
    // at once.
    t.ads.RequestEnding(engine::AdEnding::closed);
    EXPECT_TRUE(t.ads.showing());
    t.frames(1);
    EXPECT_FALSE(t.ads.showing());
}

TEST(AdSimulation, OnTheNetworkThreadCallBacksRunOffTheGameLoop) {
    AdTestWorld t;
    auto settings = t.ads.settings();
    settings.callbacks = engine::CallbackThread::network;
    t.ads.SetSettings(settings);
    std::thread::id deliveredOn;
    auto ad = t.ads.primary().CreateInterstitialAd(kUnit);
    ad->OnAdLoaded.Add([&](engine::InterstitialAd&, const engine::AdEventArgs&) {
        deliveredOn = std::this_thread::get_id();
    });
    ad->LoadAd({});
    t.ads.CompletePendingLoads();
    // Has to come before deliveredOn is read, since the other thread writes that plain variable.
    t.ads.WaitUntilDelivered();
    // A default id stands for no thread, so this proves that the call-back ran at all; the next
    // line proves that it ran elsewhere.
    EXPECT_NE(deliveredOn, std::thread::id());
    EXPECT_NE(deliveredOn, std::this_thread::get_id());
}

struct LateSystem : engine::System {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(AdSimulation, ACallBackDeliveredDuringTheFrameMayBringInMoreSystems) {
    AdTestWorld t;
    LateSystem& bystander = t.world.AddSystem<LateSystem>(); // runs after the networks in every frame
    std::vector<LateSystem*> added;
    auto ad = t.ads.primary().CreateInterstitialAd(kUnit);
    ad->OnAdLoaded.Add([&](engine::InterstitialAd&, const engine::AdEventArgs&) {
        // Adding eight at once makes it likely that the list of systems moves in memory while the
        // world is still walking through it.
        for (int i = 0; i < 8; ++i)
            added.push_back(&t.world.AddSystem<LateSystem>()); // the list grows
    });
    ad->LoadAd({});
    t.seconds(1);
    ASSERT_EQ(added.size(), 8u);
    // The load ends in frame 30, and the bystander comes after the networks, so 30 updates mean
    // that the walk went on past the growing list.
    EXPECT_EQ(bystander.updates, 30);
    t.frames(1);
    for (LateSystem* s : added)
        EXPECT_EQ(s->updates, 1) << "added systems run from the next frame";
}

// The atomic counter lets the raising thread pay while others run. It also makes the class
// impossible to copy or move, so the vector is built at its full size and the addresses given to
// the event stay valid.
class Screen {
  public:
    std::atomic<int> paid{0};
    void Pay() { ++paid; }
};

// A network thread relays rewards while screens on other threads come and go: the handler list is
// replaced as a whole, so no subscription is lost and every raise sees a whole list.
TEST(AdSimulation, SubscriptionsMadeWhileAnotherThreadRaisesAreNeverLost) {
    engine::Event<> rewarded;
    constexpr int kScreens = 4, kVisits = 5000;
    std::vector<Screen> screens(kScreens);
    std::atomic<bool> go{false}, running{true};
    std::thread network([&] {
        // All threads wait for one flag, so that raising and subscribing overlap instead of
        // running one after the other.
        while (!go)
            std::this_thread::yield();
        while (running)
            rewarded.Raise();
    });
    const auto visit = [&](Screen* screen) {
        while (!go)
            std::this_thread::yield();
        // Each round adds and removes once and so leaves nothing behind; the Add after the loop
        // leaves one subscription per screen, four in all.
        for (int i = 0; i < kVisits; ++i) {
            rewarded.Add(screen, &Screen::Pay);
            rewarded.Remove(screen, &Screen::Pay);
        }
        rewarded.Add(screen, &Screen::Pay);
    };
    std::vector<std::thread> visitors;
    for (Screen& screen : screens)
        visitors.emplace_back(visit, &screen);
    go = true;
    for (auto& v : visitors)
        v.join();
    // The raising thread is stopped after the visitors are done, so it competes with their
    // subscriptions to the last.
    running = false;
    network.join();
    ASSERT_EQ(rewarded.count(), screens.size());
    // The network thread has paid an unknown number of times by now. Every thread is joined, so
    // the counts can be cleared and a single raise must pay each screen once.
    for (Screen& s : screens)
        s.paid = 0;
    rewarded.Raise();
    for (Screen& s : screens)
        EXPECT_EQ(s.paid, 1);
}

} // namespace
