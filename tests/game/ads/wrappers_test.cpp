/*
 * Checks the components behind the facade that request and show full-screen ads, and the screens
 * that use them. Much of it is timing: the interstitial wrappers send their first request 5 s
 * after start and the rewarded one 7 s after, so cases step the world to just before and just
 * after such a moment. An ad stays up until the case closes, finishes or fails it, and the effects
 * are then read from the wrappers, the log or the preference store.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/LoadinAds.h"
#include "game/ads/ShowInterOnEnable.h"
#include "game/ads/VideoRewarded_Ad.h"
#include "tests/game/ads/ad_scene.h"

#include <gtest/gtest.h>

namespace {

using Kind = engine::FullScreenAdKind;

TEST(InterstitialWrappers, TheFirstRequestComesFiveSecondsAfterStartOnEachWrappersOwnAdUnit) {
    AdScene s;
    // 4.9 s and then 5.1 s bracket the five-second delay.
    s.seconds(4.9);
    EXPECT_FALSE(s.interstitial->interstitial);
    s.seconds(0.2);
    ASSERT_TRUE(s.interstitial->interstitial);
    ASSERT_TRUE(s.interstitialNoMed->interstitial);
    EXPECT_EQ(s.interstitial->interstitial->adUnitId(), AdsIDS::interstitialAdIDMediation);
    EXPECT_EQ(s.interstitialNoMed->interstitial->adUnitId(), AdsIDS::interstitialAdIDWithoutMediation);
    s.seconds(1);
    EXPECT_TRUE(s.interstitial->interstitial->IsLoaded());
}

TEST(InterstitialWrappers, AShownInterstitialThatClosesIsReplacedByANewRequestAtOnce) {
    AdScene s;
    s.settle();
    // Held here because the wrapper swaps in a new object when the ad closes, and the checks below
    // need the old one.
    const auto shown = s.interstitialNoMed->interstitial;
    s.newLines();
    s.manager->ShowPrimaryInterstitialNoMediation();
    EXPECT_EQ(s.ads.showing(), Kind::interstitial);
    s.frames(1);
    s.ads.PlayerCloses();
    // Built from the ad's serial number and unit. It says "loaded" because the line was written
    // before the ad was shown.
    const std::string textForm = "InterstitialAd#" + std::to_string(shown->serial()) + "(" +
                                 AdsIDS::interstitialAdIDWithoutMediation + ", loaded)";
    EXPECT_EQ(s.newLines(),
              (Lines{"debug Is Inter Null    " + textForm, "debug Primary interstitial shown",
                     "debug HandleAdOpened event received", "debug HandleAdClosed event received"}));
    ASSERT_NE(s.interstitialNoMed->interstitial, shown);
    EXPECT_TRUE(s.interstitialNoMed->interstitial->isLoading());
    EXPECT_EQ(s.interstitialNoMed->interstitial->adUnitId(), shown->adUnitId());
}

TEST(InterstitialWrappers, ARequestWhileOfflineLeavesTheWrapperWithoutAnInterstitial) {
    AdScene s;
    s.platform.SetNetworkReachable(false);
    // Long enough to pass both the 5 s and the 7 s requests.
    s.seconds(8);
    EXPECT_FALSE(s.interstitial->interstitial);
    const Lines lines = s.newLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "error Not Connected to Internet"), 3)
        << "two interstitial requests and the rewarded one";
    s.platform.SetNetworkReachable(true);
    // Coming back online does not make up for the missed request: the wrapper is still empty, so
    // the show ends in the exception line until LoadPrimaryInter asks again.
    s.manager->ShowPrimaryInterstitial();
    EXPECT_EQ(
        s.newLines(),
        Lines{"debug Exception    PrimaryInterstitial has no interstitial yet: its first request comes 5 "
              "seconds after it starts"});
    s.manager->LoadPrimaryInter();
    EXPECT_TRUE(s.interstitial->interstitial);
}

TEST(PrimaryRewardedAd, ItLoadsSevenSecondsAfterStartAndAgainAfterEveryClose) {
    AdScene s;
    s.seconds(1);
    ASSERT_TRUE(s.rewarded->rewardedAd) << "made before the first frame";
    // 1 + 5.9 = 6.9 s, just before the request; the next 0.2 s reach 7.1 s. Until then the ad
    // object exists but is not loading.
    s.seconds(5.9);
    EXPECT_FALSE(s.rewarded->rewardedAd->isLoading());
    s.seconds(0.2);
    EXPECT_TRUE(s.rewarded->rewardedAd->isLoading());
    s.seconds(1);
    const auto ad = s.rewarded->rewardedAd;
    ASSERT_TRUE(ad->IsLoaded());

    auto* screen = s.world.CreateObject("Panel")->AddComponent<RewardScreen>();
    s.manager->ShowPrimaryRewardedAd();
    s.frames(1);
    s.newLines();
    s.ads.PlayerCloses();
    EXPECT_EQ(screen->paid, 0) << "closed before the end: no reward";
    EXPECT_EQ(s.newLines(), Lines{"debug HandleRewardedAdClosed event received"});
    // Unlike the interstitial wrappers, which make a new object for each request, this one keeps
    // its object.
    EXPECT_EQ(s.rewarded->rewardedAd, ad) << "the same object loads again";
    EXPECT_TRUE(ad->isLoading());
}

TEST(PrimaryRewardedAd, AnEarnedRewardIsReportedWithItsAmountAndType) {
    AdScene s;
    s.settle();
    s.manager->ShowPrimaryRewardedAd();
    s.frames(1);
    s.newLines();
    s.ads.PlayerWatches();
    // The order is part of the check: the network's reward first, then the facade's event, then
    // the close.
    EXPECT_EQ(s.newLines(),
              (Lines{"debug HandleRewardedAdRewarded event received for 1 Coins",
                     "debug Rewarded Ad Completed", "debug HandleRewardedAdClosed event received"}));
}

TEST(IVideoAds, PlacementsNotReadySayTheyAreNotReadyAndShowNothing) {
    AdScene s;
    s.ads.SetVideoFills(false);
    s.seconds(2);
    s.newLines();
    // Called on the component itself, so nothing in the facade can choose another ad.
    s.video->ShowInterstitialAd();
    s.video->ShowRewardedVideo();
    EXPECT_EQ(s.newLines(),
              (Lines{"debug Interstitial ad not ready at the moment! Please try again later!",
                     "debug Rewarded video is not ready at the moment! Please try again later!"}));
    EXPECT_FALSE(s.ads.showing());
}

TEST(IVideoAds, AVideoThatFailsWhileShowingWarnsAndPaysNothing) {
    AdScene s;
    auto* screen = s.world.CreateObject("Panel")->AddComponent<RewardScreen>();
    s.seconds(2);
    s.video->ShowRewardedVideo();
    ASSERT_EQ(s.ads.showing(), Kind::videoRewarded);
    s.newLines();
    s.ads.FailShownAd("playback error");
    // A failure is neither watched nor skipped: it leaves this one warning, with no completion
    // line, and pays nothing.
    EXPECT_EQ(s.newLines(), Lines{"warning The ad did not finish due to an error."});
    EXPECT_EQ(screen->paid, 0);
}

TEST(VideoRewarded_Ad, WhileActiveAnyCompletedRewardedAdPaysAThousandAndShowsTheTotal) {
    AdScene s;
    s.prefs->SetInt("Earning", 250);
    engine::SceneObject* panel = s.world.CreateObject("RewardPanel");
    engine::SceneObject* label = s.world.CreateObject("Total", panel);
    auto* text = label->AddComponent<engine::Text>();
    auto* offer = panel->AddComponent<VideoRewarded_Ad>();
    // The label is wired by hand; the panel writes the new total into it when a reward arrives.
    offer->Rewardearinig = text;
    s.settle();

    s.manager->ShowPrimaryRewardedAd(); // another screen's ad: the panel is paid all the same
    s.ads.PlayerWatches();
    // 250 from the store plus the reward of 1000.
    EXPECT_EQ(s.prefs->GetInt("Earning"), 1250);
    EXPECT_EQ(text->text, "1250");

    // Closing switches the panel's object off, which ends its subscription to the reward event.
    offer->Close();
    EXPECT_FALSE(panel->activeSelf());
    // Gives the request that followed the first ad's close time to fill, so a second ad really
    // plays and the unchanged total means something.
    s.seconds(8);
    s.manager->ShowPrimaryRewardedAd();
    s.ads.PlayerWatches();
    EXPECT_EQ(s.prefs->GetInt("Earning"), 1250) << "an inactive panel is not subscribed";
}

TEST(VideoRewarded_Ad, ItsButtonAsksTheFacadeForARewardedAd) {
    AdScene s;
    auto* offer = s.world.CreateObject("RewardPanel")->AddComponent<VideoRewarded_Ad>();
    s.settle();
    offer->ShowRewardedAd();
    EXPECT_EQ(s.ads.showing(), Kind::rewarded);
}

TEST(ShowInterOnEnable, EveryActivationAsksForAnInterstitial) {
    AdScene s;
    s.settle();
    engine::SceneObject* dialog = s.world.CreateObject("Dialog");
    // Adding the component to an active object counts as its first activation, so an ad is already
    // up here.
    dialog->AddComponent<ShowInterOnEnable>();
    EXPECT_EQ(s.ads.showing(), Kind::interstitial);
    s.ads.PlayerCloses();
    // The close started a new request. It has to be filled before the object is switched on again,
    // or there would be no loaded interstitial to show.
    s.ads.CompletePendingLoads();
    dialog->SetActive(false);
    dialog->SetActive(true);
    EXPECT_EQ(s.ads.showing(), Kind::interstitial);
}

// Sets the overlay's MainMenu field; the wrapper text serves just as the trace label.
struct OverlayCase {
    bool mainMenu;
    const char* wrapper;
};

TEST(LoadinAds, TheOverlayShowsItsInterstitialAfterTwoSecondsAndSwitchesItselfOffAfterFive) {
    for (const OverlayCase c : {OverlayCase{true, "mediated"}, OverlayCase{false, "without mediation"}}) {
        SCOPED_TRACE(c.wrapper);
        AdScene s;
        s.settle();
        // Taken before the show, so each wrapper's original ad can still be checked once one of
        // them has been used.
        const auto mediated = s.interstitial->interstitial, plain = s.interstitialNoMed->interstitial;
        // At this scale the 1.9 s below amount to 0.0019 s of scaled time, so an overlay that
        // counted scaled time would fail this case.
        s.world.time().timeScale = 0.001f; // the overlay runs on real time
        engine::SceneObject* overlay = s.world.CreateObject("LoadingOverlay");
        auto* group = overlay->AddComponent<engine::CanvasGroup>();
        auto* loading = overlay->AddComponent<LoadinAds>();
        loading->MainMenu = c.mainMenu;
        loading->LoadingPanel = group;
        // AddComponent activated the overlay before its fields were set. Switching it off and on
        // starts it afresh with MainMenu and LoadingPanel in place.
        overlay->SetActive(false);
        overlay->SetActive(true);
        s.seconds(1.9);
        EXPECT_FALSE(s.ads.showing());
        s.seconds(0.2);
        ASSERT_EQ(s.ads.showing(), Kind::interstitial);
        // A shown ad no longer counts as loaded, which tells the wrappers apart: with MainMenu
        // true the mediated ad is used up and the plain one is still loaded, and the reverse with
        // false.
        EXPECT_EQ(mediated->IsLoaded(), !c.mainMenu);
        EXPECT_EQ(plain->IsLoaded(), c.mainMenu);
        s.ads.PlayerCloses(); // the game stands still under the ad; closed at once, nothing is late
        // 2.1 + 1.8 = 3.9 s, before the fade. The steps after it land at 4.5 s, partway through,
        // and at 5.1 s, when the overlay is off and fully transparent.
        s.seconds(1.8);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        s.seconds(0.6);
        EXPECT_LT(group->alpha, 1.0f) << "fading out over the fifth second";
        EXPECT_TRUE(overlay->activeSelf());
        s.seconds(0.6);
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    }
}

} // namespace
