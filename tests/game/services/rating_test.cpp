// The rate-us window of the menu: launches counted once per run, the threshold, postponing, rating.
#include "engine/platform/platform.h"
#include "engine/review/rating_window.h"
#include "engine/ui/image.h"
#include "game/services/RateUsDialog.h"
#include "tests/game/services/services_world.h"

namespace {

// Plays launches of the game by loading the menu scene and reading the stored counters. Each run
// adds one to "gameOpenCounter" at the first menu load, and the rating window opens once that
// count reaches the threshold, unless the game is already rated. Since
// RatingManager::countedLaunch is static and marks the run as counted, a test sets it to 0 to
// begin the next run within one process.
TEST(RatingManager, CountsALaunchOncePerRunHoweverOftenTheMenuLoads) {
    ServicesWorld w;
    for (int load = 0; load < 3; ++load)
        w.Load("garage_scene");
    EXPECT_EQ(w.prefs->GetInt("gameOpenCounter"), 1);
    EXPECT_FALSE(w.Active("RateWindow")) << "the first launches are not asked";

    RatingManager::countedLaunch = 0; // the next run
    w.Load("garage_scene");
    EXPECT_EQ(w.prefs->GetInt("gameOpenCounter"), 2);
}

TEST(RatingWindow, OpensFromItsThresholdUntilRatedAndLaterAsksAgainAnIntervalOn) {
    ServicesWorld w;
    // Loading the menu counts a launch of its own, so a stored 4 becomes 5, the first threshold.
    w.prefs->SetInt("gameOpenCounter", 4);
    w.Load("garage_scene");
    auto* kit = w.world.FindFirst<engine::RatingWindow>();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->reminderInterval, 5);
    ASSERT_TRUE(w.Active("RateWindow")) << "launch 5 reaches the threshold";
    EXPECT_FALSE(w.Interactable("SubmitButton")) << "no star chosen yet";
    EXPECT_FALSE(w.Active("StorePanel"));
    EXPECT_FALSE(w.Active("FeedbackPanel"));

    EXPECT_TRUE(w.Press("LaterButton"));
    EXPECT_FALSE(w.Active("RateWindow"));
    // The launch count of 5 plus the interval of 5 gives the next threshold.
    EXPECT_EQ(w.prefs->GetInt("remindRating"), 10);
    for (int launch : {6, 9, 10}) {
        RatingManager::countedLaunch = 0;
        // Stored one lower because the load adds one: for launch 9 it stores 8, the load makes it
        // 9, and the window stays shut below 10.
        w.prefs->SetInt("gameOpenCounter", launch - 1);
        w.Load("garage_scene");
        EXPECT_EQ(w.Active("RateWindow"), launch == 10) << "launch " << launch;
    }
}

TEST(RatingWindow, AGoodRatingLeadsToTheStoreAndIsNeverAskedAgain) {
    ServicesWorld w;
    // Lowers the threshold to 1, so the very first launch opens the window.
    w.prefs->SetInt("remindRating", 1);
    w.Load("garage_scene");
    ASSERT_TRUE(w.Active("RateWindow"));
    EXPECT_TRUE(w.Press("Star4"));
    EXPECT_TRUE(w.Interactable("SubmitButton"));
    auto* kit = w.world.FindFirst<engine::RatingWindow>();
    // The list counts from 0: the fourth star is index 3 and lit, the fifth is index 4 and dark.
    EXPECT_EQ(kit->stars[3]->color, kit->starOn);
    EXPECT_EQ(kit->stars[4]->color, kit->starOff);
    EXPECT_TRUE(w.Press("SubmitButton"));
    EXPECT_TRUE(w.Active("StorePanel"));
    EXPECT_TRUE(w.Press("StoreRateButton"));
    EXPECT_FALSE(w.Active("RateWindow"));
    EXPECT_EQ(w.prefs->GetInt("isAppRated"), 1);
    EXPECT_EQ(w.prefs->GetInt("RateUs"), RateUsDialog::kRatedMarker);
    EXPECT_EQ(engine::PlatformOf(w.world).openedLinks(),
              std::vector<std::string>{"market://details?id=com.towline.transport"});

    // With a threshold of 0 the launch count can no longer hold the window back, so only the rated
    // mark keeps it closed.
    w.prefs->SetInt("remindRating", 0);
    RatingManager::countedLaunch = 0;
    w.Load("garage_scene");
    EXPECT_FALSE(w.Active("RateWindow"));
}

TEST(RatingWindow, ALowRatingThanksThePlayerAndAsksAgainLater) {
    ServicesWorld w;
    w.prefs->SetInt("remindRating", 1);
    w.Load("garage_scene");
    EXPECT_TRUE(w.Press("Star2"));
    EXPECT_TRUE(w.Press("SubmitButton"));
    EXPECT_TRUE(w.Active("FeedbackPanel"));
    EXPECT_FALSE(w.Active("StorePanel"));
    EXPECT_TRUE(w.PressChild("FeedbackPanel", "OkButton"));
    EXPECT_FALSE(w.Active("RateWindow"));
    EXPECT_EQ(w.prefs->GetInt("isAppRated"), 0);
    // Asked at launch 1, so the next time is 1 + 5 = 6. The rating itself is not recorded as done,
    // which is what lets the window return.
    EXPECT_EQ(w.prefs->GetInt("remindRating"), 6);
    EXPECT_TRUE(engine::PlatformOf(w.world).openedLinks().empty());
}

} // namespace
