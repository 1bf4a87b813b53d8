// One pausing dialog at a time, and a full-screen ad that stops the game while it covers it.
#include "engine/ads/ad_networks.h"
#include "engine/ui/text.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/Repair_Dialog.h"
#include "game/transport/NGame_Controller.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using namespace in_game_dialogs;

class OneDialog : public DialogTest {
  protected:
    OneDialog() { loadTransport(); }
};

TEST_F(OneDialog, NoPausingDialogOpensOverAnotherAndTheFirstKeepsTheWorldSlowed) {
    const char* failures[] = {kRepair, kTimeOver, kDrowned, kMissionFailed};
    const char* later[] = {kPaused, kFuel, kRepair, kTimeOver, kDrowned, kMissionFailed};
    for (const char* first : failures)
        for (const char* second : later) {
            if (std::string(first) == second) continue;
            SCOPED_TRACE(std::string(second) + " over " + first);
            loadTransport();
            open(first);
            seconds(0.5);
            ASSERT_FLOAT_EQ(timeScale(), 0.001f);
            open(second);
            EXPECT_FALSE(isOpen(second)) << "refused";
            EXPECT_TRUE(isOpen(first));
            seconds(1);
            EXPECT_FLOAT_EQ(timeScale(), 0.001f) << "nothing set the time running under " << first;
        }
}

TEST_F(OneDialog, PauseIsRefusedOverTheResultDialogsAndOpensAgainOnceTheyAreGone) {
    game().mission_reward = 100;
    open(kMissionComplete);
    open(kPaused);
    EXPECT_FALSE(isOpen(kPaused));
    object(kMissionComplete)->SetActive(false);
    open(kPaused);
    EXPECT_TRUE(isOpen(kPaused));
}

// Without a video to show, the wreck dialog does not promise one: it offers restart and menu at once.
TEST_F(OneDialog, AWreckWithNoVideoToShowSaysSoAndOffersTheOtherButtonsAtOnce) {
    engine::AdNetworksOf(world).SetPrimaryFills(false);
    engine::AdNetworksOf(world).SetVideoFills(false);
    settleAds();
    open(kRepair);
    EXPECT_FALSE(part(kRepair, "Panel/RepairOffer")->activeInHierarchy());
    EXPECT_TRUE(part(kRepair, "Panel/RepairDeclined")->activeInHierarchy());
    EXPECT_NE(text(kRepair, "Panel/RepairDeclined/Message").find("No repair video"), std::string::npos);
    EXPECT_FALSE(component<Repair_Dialog>(kRepair)->isRewardAds);
    EXPECT_TRUE(press(kRepair, "Panel/RepairDeclined/Restart"));
}

TEST_F(OneDialog, AWreckWithAVideoShowsTheOfferAndTheVideoFollows) {
    settleAds();
    open(kRepair);
    EXPECT_TRUE(part(kRepair, "Panel/RepairOffer")->activeInHierarchy());
    seconds(5.1);
    EXPECT_EQ(engine::AdNetworksOf(world).showing(), engine::FullScreenAdKind::rewarded);
}

// A full-screen ad sends the game to the background: game time stands still under it.
class AdCover : public DialogTest {
  protected:
    AdCover() {
        loadTransport();
        settleAds();
    }
    engine::AdNetworks& ads() { return engine::AdNetworksOf(world); }
};

TEST_F(AdCover, GameTimeStandsStillWhileAnAdIsShownAndGoesOnWhenItCloses) {
    DialogActions::ShowInterstitial();
    ASSERT_EQ(ads().showing(), engine::FullScreenAdKind::interstitial);
    frames(1); // the frame in which the ad opened still ran
    const double time = world.time().time;
    const double real = world.time().realtimeSinceStartup;
    world.time().timeScale = 0.5f; // what the game sets while the ad shows applies afterwards
    frames(60);
    EXPECT_EQ(world.time().time, time) << "scaled time stood still";
    EXPECT_GT(world.time().realtimeSinceStartup, real + 1.9) << "the wall clock ran on";
    ads().PlayerCloses();
    frames(2);
    EXPECT_FALSE(ads().showing());
    frames(30);
    EXPECT_NEAR(world.time().time - time, 0.5 * 32 * kFrame, 0.05) << "at the time scale set during the ad";
}

TEST_F(AdCover, ThePlusTwoTenCountdownStartsWhenTheRewardedAdCloses) {
    game().missionNumber = 1;
    game().gameMode = "Sports";
    load("MainScene");
    settleAds();
    ASSERT_TRUE(press(kMessage, "MessagePanel/Panel/Ok"));
    seconds(0.5);
    NGame_Controller& controller = *NGame_Controller::Instance;
    controller.SetTime(0, 1);
    seconds(2);
    ASSERT_TRUE(isOpen(kTimeOver));
    seconds(0.5);
    ASSERT_TRUE(press(kTimeOver, "Panel/WatchAd"));
    ASSERT_EQ(ads().showing(), engine::FullScreenAdKind::rewarded);
    frames(1);
    IAdManager::OnRewardedAdCompleteEvent.Raise(); // the reward comes while the ad is still open
    EXPECT_EQ(timeScale(), 1.0f);
    const double frozen = world.time().time;
    seconds(6);
    EXPECT_EQ(world.time().time, frozen) << "the clock waits for the ad to close";
    ads().PlayerCloses();
    seconds(0.2);
    EXPECT_EQ(controller.mission_time_text->text, "02:10");
    seconds(3);
    EXPECT_EQ(controller.mission_time_text->text, "02:07");
}

// The time-over does not open under a wreck; once the wreck is repaired it opens by itself.
TEST_F(AdCover, TimeOverWaitsForTheWreckDialogToClose) {
    game().missionNumber = 1;
    game().gameMode = "Sports";
    load("MainScene");
    seconds(0.2); // the objective opens
    ASSERT_TRUE(press(kMessage, "MessagePanel/Panel/Ok"));
    seconds(0.5);
    NGame_Controller& controller = *NGame_Controller::Instance;
    open(kRepair);
    controller.SetTime(0, 0);
    seconds(1);
    EXPECT_TRUE(isOpen(kRepair));
    EXPECT_FALSE(isOpen(kTimeOver)) << "no second dialog under the first";
    IAdManager::OnRewardedAdCompleteEvent.Raise(); // repaired
    EXPECT_FALSE(isOpen(kRepair));
    frames(1);
    EXPECT_TRUE(isOpen(kTimeOver));
}

} // namespace
