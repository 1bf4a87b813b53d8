// The main menu of "garage_scene": money, first-run grant, the main buttons and the mode selection.
#include "engine/core/catalog.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/IAdManager.h"
#include "menu_world.h"

namespace {

// Checks the menu's balance, fades and scene changes by pressing buttons, calling the menu
// directly or raising the rewarded-ad event. The preference store belongs to the fixture and
// outlives a scene load, so loading "garage_scene" again acts as a later start with the same
// savings. The ad event and the menu's instance, load flag and mode number are static; the
// MenuWorld constructor puts the last two back for each test.
struct MainMenu : ::testing::Test, MenuWorld {
    std::string MoneyShown() { return TextOf("EarningText"); }
    std::string ModeScreenMoneyShown() { return TextOf("EarningText2"); }
    float Alpha(const std::string& name) { return Find(name)->GetComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(MainMenu, AFreshInstallGetsOneHundredOnceAndBothLabelsShowIt) {
    Load("garage_scene");
    // This key marks the grant as made. The second load below finds it set and leaves the 37
    // alone.
    EXPECT_EQ(prefs->GetInt("1st_time"), 1);
    EXPECT_EQ(prefs->GetInt("Earning"), 100);
    EXPECT_EQ(MoneyShown(), "100$");
    EXPECT_EQ(ModeScreenMoneyShown(), "100$");

    prefs->SetInt("Earning", 37); // spent in the garage
    Load("garage_scene");
    EXPECT_EQ(prefs->GetInt("Earning"), 37) << "the grant is made only once";
    EXPECT_EQ(MoneyShown(), "37$");
}

TEST_F(MainMenu, AnEarlierBalanceIsReplacedByTheFirstRunGrant) {
    // The grant sets the balance and does not add to it: 5000 becomes 100, not 5100.
    prefs->SetInt("Earning", 5000); // money from before the first menu start, say the rewarded panel
    Load("garage_scene");
    EXPECT_EQ(prefs->GetInt("Earning"), 100);
}

TEST_F(MainMenu, MoneyGoesStraightToTheStoreAndMayGoBelowZero) {
    Load("garage_scene");
    Menu().AddEarning(400);
    EXPECT_EQ(prefs->GetInt("Earning"), 500);
    // The first start gave 100, the 400 above made it 500, and 500 - 800 leaves -300, as nothing
    // stops the balance at zero.
    Menu().DetuctEarning(800);
    EXPECT_EQ(prefs->GetInt("Earning"), -300);
    EXPECT_EQ(MoneyShown(), "-300$");
    EXPECT_EQ(ModeScreenMoneyShown(), "-300$");
}

TEST_F(MainMenu, EachRewardedAdPaysAThousandWhileTheMenuIsUpAndNothingAfter) {
    Load("garage_scene");
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(prefs->GetInt("Earning"), 2100);
    EXPECT_EQ(MoneyShown(), "2100$");

    Find("MainMenu")->SetActive(false);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(prefs->GetInt("Earning"), 2100) << "an inactive menu is unsubscribed";
    Find("MainMenu")->SetActive(true);
    // A rise of exactly 1000 also shows that switching the menu off and on leaves one
    // subscription, not two.
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(prefs->GetInt("Earning"), 3100);

    Load("Startup"); // the menu scene goes away
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(prefs->GetInt("Earning"), 3100);
    EXPECT_EQ(NMain_Menu::Instance, nullptr);
}

TEST_F(MainMenu, PlayFadesTheButtonsOutAndTheModeSelectionInAndBackReverses) {
    Load("garage_scene");
    Seconds(3.1); // the loading overlay of the first start
    ASSERT_FALSE(Active("LoadingOverlay"));
    ASSERT_TRUE(Press("PlayButton"));
    EXPECT_TRUE(Active("ModeSelection"));
    // The waits add up from the tap. At 0.9 s the buttons are nearly gone but still active, at 1.1
    // s they are off, and at 2.2 s the mode selection has finished fading in.
    Seconds(0.9);
    EXPECT_TRUE(Active("MenuButtons"));
    EXPECT_LT(Alpha("MenuButtons"), 0.2f);
    EXPECT_EQ(Alpha("ModeSelection"), 0.0f) << "the mode selection waits 1.1 s";
    Seconds(0.2);
    EXPECT_FALSE(Active("MenuButtons")) << "deactivated once faded";
    Seconds(1.1);
    EXPECT_EQ(Alpha("ModeSelection"), 1.0f);

    ASSERT_TRUE(Press("ModesBack"));
    EXPECT_TRUE(Active("MenuButtons")) << "at once";
    EXPECT_FALSE(Active("LoadingOverlay")) << "the back button skips the loading overlay";
    EXPECT_FALSE(NMain_Menu::isLoad) << "skipped once: the flag is used up";
    Seconds(1.05);
    EXPECT_FALSE(Active("ModeSelection"));
    Seconds(0.2);
    EXPECT_EQ(Alpha("MenuButtons"), 1.0f);
}

TEST_F(MainMenu, AScheduledButtonsUpdateReadsTheFlagWhenItRuns) {
    Load("garage_scene");
    Menu().NextToLevelSelection(); // schedules hiding the buttons in 1 s
    Seconds(0.5);
    Menu().BackToMainMenu(); // wants them shown
    // This makes 1.5 s since the call was scheduled, so it has run. Had it kept the value from the
    // moment of scheduling, it would have hidden the buttons.
    Seconds(1.0);
    EXPECT_TRUE(Active("MenuButtons")) << "the pending call saw isActive = true";
}

TEST_F(MainMenu, DayAndNightLoadTheTransportSceneThroughTheLoadingScreen) {
    if (!engine::SceneCatalog::Find("MainScene")) GTEST_SKIP() << "no MainScene is registered in this build";
    for (const auto& [button, mode] : {std::pair{"DayButton", 0}, std::pair{"NightButton", 1}}) {
        Load("garage_scene");
        std::string shownFor;
        world.loadingScreen = [&](engine::World&, const std::string& scene) { shownFor = scene; };
        // Starting from the other mode makes sure that the check below passes only if the button
        // wrote the number.
        NMain_Menu::ModeNumber = 1 - mode;
        Find("ModeSelection")->SetActive(true);
        Find("EnvironmentPanel")->SetActive(true);
        ASSERT_TRUE(Press(button));
        EXPECT_EQ(NMain_Menu::ModeNumber, mode);
        Frames(1);
        EXPECT_EQ(shownFor, "MainScene") << button;
        EXPECT_EQ(world.activeSceneName(), "MainScene");
        // The handler refers to shownFor, which ends with this round of the loop, so it is removed
        // before the next load could call it.
        world.loadingScreen = nullptr;
    }
}

} // namespace
