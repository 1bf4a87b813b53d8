/*
 * Checks the ad facade as a whole, through the log lines it writes, the full-screen ad the
 * simulated networks report as showing, and the reward event. A case builds an AdScene, runs it
 * long enough for the wrappers' delayed requests, calls the facade and then acts for the player.
 * The order matters: fill settings go in before the requests they are meant to affect, and
 * newLines() runs just before the step under test because it drops what was logged so far.
 */
#include "engine/core/catalog.h"
#include "tests/game/ads/ad_scene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Kind = engine::FullScreenAdKind;

// Searching backwards from position 0 can match nowhere but at the very start, so the rest of the
// text is not scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(IAdManager, WhileOfflineItOnlySaysSoAndAsksNeitherNetworkForAnything) {
    // Member pointers let one body run against each operation, with a fresh scene per turn so that
    // nothing carries over.
    const std::pair<const char*, void (IAdManager::*)()> operations[] = {
        {"ShowPrimaryInterstitial", &IAdManager::ShowPrimaryInterstitial},
        {"ShowPrimaryInterstitialNoMediation", &IAdManager::ShowPrimaryInterstitialNoMediation},
        {"ShowPrimaryRewardedAd", &IAdManager::ShowPrimaryRewardedAd},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        AdScene s;
        // The ads are loaded first, so being offline is the one reason left for showing nothing.
        s.settle();
        s.platform.SetNetworkReachable(false);
        s.newLines();
        // Taken after the requests of the settling time, so any difference later comes from the
        // operation or the frame after it.
        const long calls = s.networkCalls();
        (s.manager->*operation)();
        s.frames(1);
        EXPECT_EQ(s.newLines(), Lines{"error Not Connected to Internet"});
        EXPECT_EQ(s.networkCalls(), calls);
        EXPECT_FALSE(s.ads.showing());
    }
}

TEST(IAdManager, WithNothingLoadedOnThePrimaryNetworkTheVideoInterstitialShowsAndANewRequestStarts) {
    AdScene s;
    // Set before the 5 s request goes out; by 7 s that request has been answered with no fill.
    s.ads.SetPrimaryFills(false);
    s.seconds(7); // the first request, 5 s after start, has failed
    const auto failed = s.interstitial->interstitial;
    ASSERT_TRUE(failed);
    ASSERT_FALSE(failed->IsLoaded());
    ASSERT_TRUE(s.video->IsReady());

    s.manager->ShowPrimaryInterstitial();
    EXPECT_EQ(s.ads.showing(), Kind::videoInterstitial);
    // The show that falls back to the video also replaces the failed interstitial. No time has
    // passed since, so the new one is still loading.
    EXPECT_NE(s.interstitial->interstitial, failed);
    EXPECT_TRUE(s.interstitial->interstitial->isLoading());
}

TEST(IAdManager, AnInterstitialAskedForBeforeTheWrappersFirstRequestEndsInOneExceptionLine) {
    const std::pair<const char*, void (IAdManager::*)()> operations[] = {
        {"mediated", &IAdManager::ShowPrimaryInterstitial},
        {"without mediation", &IAdManager::ShowPrimaryInterstitialNoMediation},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        AdScene s;
        // 2 s is well short of the 5 s delay, so neither wrapper holds an interstitial yet.
        s.seconds(2); // the video network is ready by now; it is not asked either
        ASSERT_TRUE(s.video->IsReady());
        s.newLines();
        (s.manager->*operation)();
        s.frames(1);
        const Lines lines = s.newLines();
        // Stops here when the count is wrong, since lines[0] below needs a line to exist.
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        // Comparing just the beginning lets the same check serve both wrappers.
        EXPECT_TRUE(startsWith(lines[0], "debug Exception    ")) << lines[0];
        EXPECT_FALSE(s.ads.showing());
    }
}

// One way to a completed reward: whether the primary network fills, and the kind of ad that must
// then be on screen.
struct RewardPath {
    const char* name;
    bool primaryFills;
    Kind shown;
};

TEST(IAdManager, OneCompletedRewardedAdRunsEverySubscribedScreenOnce) {
    const RewardPath paths[] = {{"primary network", true, Kind::rewarded},
                                {"video network fallback", false, Kind::videoRewarded}};
    for (const RewardPath& path : paths) {
        SCOPED_TRACE(path.name);
        AdScene s;
        // Must come before settle(), because the rewarded request leaves 7 s after start and its
        // answer depends on this setting.
        s.ads.SetPrimaryFills(path.primaryFills);
        auto* timeOver = s.world.CreateObject("TimeOver")->AddComponent<RewardScreen>();
        auto* menu = s.world.CreateObject("Menu")->AddComponent<RewardScreen>();
        s.settle();
        s.manager->ShowPrimaryRewardedAd();
        ASSERT_EQ(s.ads.showing(), path.shown);
        s.newLines();
        s.ads.PlayerWatches();
        EXPECT_EQ(timeOver->paid, 1);
        EXPECT_EQ(menu->paid, 1);
        const Lines lines = s.newLines();
        // Counted rather than compared with the whole log, since the primary network's path writes
        // further lines around this one.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "debug Rewarded Ad Completed"), 1);
    }
}

// The reward follows from watching a video to its end, not from the kind of ad asked for, so an
// interstitial request that falls back to the video network can pay the subscribed screens.
TEST(IAdManager, AVideoInterstitialWatchedToTheEndRaisesTheRewardEventButASkippedOneDoesNot) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        AdScene s;
        s.ads.SetPrimaryFills(false);
        auto* screen = s.world.CreateObject("Panel")->AddComponent<RewardScreen>();
        s.seconds(7);
        s.manager->ShowPrimaryInterstitial();
        ASSERT_EQ(s.ads.showing(), Kind::videoInterstitial);
        s.frames(1);
        s.newLines();
        if (watched)
            s.ads.PlayerWatches();
        else
            s.ads.PlayerSkips();
        EXPECT_EQ(screen->paid, watched ? 1 : 0);
        EXPECT_EQ(s.newLines(), watched ? Lines{"debug Rewarded Ad Completed"} : Lines{});
    }
}

TEST(IAdManager, AFacadeActivatedAgainRelaysNoMoreRewards) {
    AdScene s;
    auto* screen = s.world.CreateObject("Panel")->AddComponent<RewardScreen>();
    s.settle();
    // After this round trip the wrapper's event has no subscriber left. The ad still completes,
    // but the facade does not pass it on, although the screen itself stays subscribed to the
    // facade.
    s.object->SetActive(false);
    s.object->SetActive(true);
    s.manager->ShowPrimaryRewardedAd();
    s.ads.PlayerWatches();
    EXPECT_EQ(screen->paid, 0);
    EXPECT_EQ(PrimaryRewardedAd::OnRewardedAdCompleted.count(), 0u);
}

TEST(IAdManager, StartUpReportsTheAdaptersOfThePrimaryNetwork) {
    AdScene s;
    auto settings = s.ads.settings();
    settings.adapters = {{"MediationA", engine::AdapterState::ready},
                         {"MediationB", engine::AdapterState::notReady}};
    // The adapters are put in place before the first frame, so the facade's start-up finds them.
    s.ads.SetSettings(settings);
    s.frames(2);
    const Lines lines = s.newLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "debug Adapter: MediationA is initialized."),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "debug Adapter: MediationB not ready."), lines.end());
    EXPECT_TRUE(s.ads.video().isInitialized());
}

TEST(IAdManager, ItSurvivesSceneLoadsAndALaterFacadeTakesOver) {
    engine::SceneCatalog::Register("AdsTestMenu", [](engine::World& w) { w.CreateObject("MenuRoot"); });
    AdScene s;
    s.frames(1);
    EXPECT_EQ(IAdManager::Instance, s.manager);
    s.world.LoadSceneImmediately("AdsTestMenu");
    ASSERT_TRUE(s.world.FindAnyByName("MenuRoot"));
    EXPECT_EQ(IAdManager::Instance, s.manager);
    EXPECT_TRUE(s.world.FindAnyByName("AdManager"));

    // The newest facade takes over Instance as soon as it is added, without waiting for a frame.
    auto* later = s.world.CreateObject("SecondAdManager")->AddComponent<IAdManager>();
    EXPECT_EQ(IAdManager::Instance, later);
    s.world.Destroy(&later->sceneObject());
    s.frames(1);
    // The pointer is cleared, not handed back to the facade that was there before.
    EXPECT_EQ(IAdManager::Instance, nullptr) << "no facade is published once the live one is gone";
}

TEST(IAdManager, AMissingReferenceIsNamedAndTheOperationDoesNothing) {
    AdScene s;
    s.manager->rightTopBannerScript = nullptr;
    s.settle();
    s.newLines();
    s.manager->ShowLeftAndRightBanners();
    EXPECT_EQ(s.newLines(), Lines{"error IAdManager.rightTopBannerScript is not set"});
    // The missing right banner stops the whole operation, so the left one is not requested either.
    EXPECT_FALSE(s.left->bannerViewLeftTop);
    s.manager->videoAdScript = nullptr;
    s.ads.SetPrimaryFills(false);
    s.manager->LoadPrimaryInter();
    // Answers the request with no fill at once, so the next show has to turn to the video
    // reference that was just removed.
    s.ads.CompletePendingLoads();
    s.newLines();
    s.manager->ShowPrimaryInterstitial();
    // Here the missing reference arrives as the text of the exception line at debug level, while
    // the banner call above reports it as an error.
    EXPECT_EQ(s.newLines(), Lines{"debug Exception    IAdManager.videoAdScript is not set"});
}

} // namespace
