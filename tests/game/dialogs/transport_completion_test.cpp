/*
 * Tests the dialog that ends a transport mission: it pays the reward, records progress and then
 * leads on to the next mission, a rebuilt scene or the menu. The mission state is written into the
 * game first and the dialog opened afterwards, because payment and progress happen on opening.
 * From there CloudInitialize::CompleteScreen decides the path, either a countdown that moves on by
 * itself or a panel of buttons that waits. Frames run at 30 a second, so the exact frame counts
 * below stand for the one-second steps and the short fade.
 */
#include "game/ads/IAdManager.h"
#include "game/dialogs/MissionCompleted_Dialog.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using in_game_dialogs::kMissionComplete;

class TransportCompletion : public DialogTest {
  protected:
    TransportCompletion() { loadTransport(); }

    MissionCompleted_Dialog* dialog() const { return component<MissionCompleted_Dialog>(kMissionComplete); }
    std::string countdownLine() const { return text(kMissionComplete, "Panel/NextLevelLoading"); }
    // Plays the end of a mission. The mission argument is the zero-based index of the one just
    // finished, and all three values must be in place before open().
    void complete(const std::string& mode, int mission, int reward = 1000) {
        game().gameMode = mode;
        game().missionNumber = mission;
        game().mission_reward = reward;
        open(kMissionComplete);
    }
};

// The 500 is added to the 200 already saved, giving 700. Index 0 moves on to 1 during the opening
// itself, so no frame has to pass.
TEST_F(TransportCompletion, PaysTheRewardShowsItAndCountsTheMissionAsDone) {
    prefs->SetInt("Earning", 200);
    complete("Sports", 0, 500);
    EXPECT_EQ(text(kMissionComplete, "Panel/YouEarned"), "500$");
    EXPECT_EQ(pref("Earning"), 700);
    EXPECT_EQ(game().missionNumber, 1);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Complete_Transport 1"});
}

TEST_F(TransportCompletion, FadesIn) {
    CloudInitialize::CompleteScreen = "1"; // no countdown to fade it out again
    complete("Sports", 0);
    EXPECT_FLOAT_EQ(alpha(kMissionComplete), 0.0f);
    // Eight frames are about 0.27 s; the alpha is exactly 0 on opening and has reached 1 by then.
    frames(8);
    EXPECT_FLOAT_EQ(alpha(kMissionComplete), 1.0f);
}

// The progress rows: which mode key a completion raises and where gameMode goes.
TEST_F(TransportCompletion, RaisesTheModesKeyAndMovesTheModeOnAtItsLastMission) {
    struct Row {
        const char* mode;
        int completed; // mission index played
        const char* modeAfter;
        const char* key; // nullptr: no key is written
        int stored;      // the key's value before, -1 absent
        int expected;    // the key's value after
    };
    // The stored value is the finished index plus one, and it only ever rises: Sports 4 would give
    // 5, but the 7 already saved stays. Finishing the last mission of a mode, 8, 17 or 26, writes
    // to the next mode's key instead, so Sports 8 puts 9 under Limo and leaves Sports unwritten.
    // Index 35 and a mode outside the four write nothing.
    const Row rows[] = {
        {"Sports", 0, "Sports", "Sports", -1, 1}, {"Sports", 7, "Sports", "Sports", 7, 8},
        {"Sports", 8, "Limo", "Limo", -1, 9},     {"Limo", 16, "Limo", "Limo", 16, 17},
        {"Limo", 17, "Bike", "Bike", -1, 18},     {"Bike", 25, "Bike", "Bike", 25, 26},
        {"Bike", 26, "Dog", "Dog", -1, 27},       {"Dog", 34, "Dog", "Dog", 34, 35},
        {"Dog", 35, "Dog", nullptr, 0, 0},        {"Bike", 35, "Bike", nullptr, 0, 0},
        {"Sports", 4, "Sports", "Sports", 7, 7},  {"Limo", 10, "Limo", "Limo", 12, 12},
        {"Garage", 3, "Garage", nullptr, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " mission " + std::to_string(row.completed));
        // A new store for each row, because a key left by an earlier row would break the check
        // that the other keys are absent. The world is handed a plain pointer, so the fixture has
        // to keep owning the store.
        prefs = engine::PreferenceStore::OpenInMemory();
        world.setPrefs(prefs.get());
        if (row.key && row.stored >= 0) prefs->SetInt(row.key, row.stored);
        complete(row.mode, row.completed);
        EXPECT_EQ(game().gameMode, row.modeAfter);
        for (const char* key : {"Sports", "Limo", "Bike", "Dog"}) {
            if (row.key && std::string(key) == row.key) {
                EXPECT_EQ(pref(key), row.expected) << key;
            } else {
                EXPECT_FALSE(hasPref(key)) << key << " must not be written";
            }
        }
        // The next row needs a closed dialog, since the work is done on opening.
        object(kMissionComplete)->SetActive(false);
    }
}

// One step a second, as the line says: the result stays on screen long enough to be read.
TEST_F(TransportCompletion, CountsDownTwoThenOneASecondLaterAndAdvancesAfterAnother) {
    complete("Sports", 0);
    EXPECT_EQ(countdownLine(), "Next Level will load in 2 seconds");
    // 29 frames are 0.97 s, so the line must not have changed yet; the thirtieth frame completes
    // the second.
    frames(29);
    EXPECT_EQ(countdownLine(), "Next Level will load in 2 seconds");
    frames(1);
    EXPECT_EQ(countdownLine(), "Next Level will load in 1 seconds");
    frames(29);
    EXPECT_FALSE(dialog()->IsInvoking("DisableDialog"));
    frames(1);
    EXPECT_TRUE(dialog()->IsInvoking("DisableDialog"));
    EXPECT_EQ(dialog()->timeToNextLevel, 2) << "ready for the next completion";
    // The fade-out takes eight frames after the countdown's 60, so the dialog is still open at
    // frame 67 and closed at frame 68.
    frames(7);
    EXPECT_TRUE(isOpen(kMissionComplete));
    EXPECT_NEAR(alpha(kMissionComplete), 0.0f, 0.1f) << "fading out";
    frames(1);
    EXPECT_FALSE(isOpen(kMissionComplete)) << "the next mission follows in the same scene";
    EXPECT_TRUE(loads.empty());
}

TEST_F(TransportCompletion, TheCountdownAfterTheLastMissionReturnsToTheMenuAtFullSpeed) {
    world.time().timeScale = 0.5f;
    complete("Dog", 35);
    // The countdown follows world time, so its two seconds last four real ones at half speed. The
    // menu must not inherit that speed, which is why the scale is expected back at 1.
    seconds(4); // two steps of a second each, at half speed
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"});
}

// Finishing index 2 or 5 makes the next mission 3 or 6, and for these the scene is loaded afresh
// with the trailer and mission flags cleared. Index 3 is the counter-example that simply closes
// the dialog.
TEST_F(TransportCompletion, AfterSportsMissionsTwoAndFiveTheSceneIsRebuiltInsteadOfContinued) {
    for (int completed : {2, 5}) {
        SCOPED_TRACE(completed);
        loadTransport();
        game().isTrailerAttach = true;
        game().isMissionDone = true;
        complete("Sports", completed);
        // Two seconds of countdown and about 0.27 s of fade end at 2.27 s, just inside this wait.
        seconds(2.4); // the two-second countdown, then the fade
        EXPECT_EQ(loads, std::vector<std::string>{dialog_tests::kTransportTestScene}) << "reloaded directly";
        EXPECT_TRUE(loaderLoads.empty());
        EXPECT_FALSE(game().isTrailerAttach);
        EXPECT_FALSE(game().isMissionDone);
        EXPECT_EQ(game().missionNumber, completed + 1);
    }
    loadTransport();
    complete("Sports", 3);
    seconds(2.4);
    EXPECT_TRUE(loads.empty()) << "mission 3 continues in the same scene";
    EXPECT_FALSE(isOpen(kMissionComplete));
}

TEST_F(TransportCompletion, WithTheCompleteScreenSwitchOnItWaitsForTheButtons) {
    CloudInitialize::CompleteScreen = "1";
    complete("Sports", 1);
    seconds(2);
    EXPECT_FALSE(part(kMissionComplete, "Panel/NextLevelLoading")->activeInHierarchy());
    EXPECT_TRUE(part(kMissionComplete, "Panel/CompletePanel")->activeInHierarchy());
    EXPECT_TRUE(isOpen(kMissionComplete));

    ASSERT_TRUE(press(kMissionComplete, "Panel/CompletePanel/Next"));
    // The dialog is still fading out, so the button can be pressed again; the second press must
    // not advance the mission another time.
    EXPECT_TRUE(press(kMissionComplete, "Panel/CompletePanel/Next")) << "a second tap is harmless";
    seconds(0.3);
    EXPECT_FALSE(isOpen(kMissionComplete));
    EXPECT_EQ(game().missionNumber, 2) << "one tap or two, one mission ahead";
}

// Only the exact text 1 turns the buttons on; 11 is there to show that a matching first character
// is not enough.
TEST_F(TransportCompletion, AnyOtherSwitchValueCountsDown) {
    for (const char* value : {"", "0", "true", "11"}) {
        SCOPED_TRACE(value);
        loadTransport();
        CloudInitialize::CompleteScreen = value;
        complete("Sports", 1);
        EXPECT_EQ(countdownLine(), "Next Level will load in 2 seconds");
        EXPECT_FALSE(part(kMissionComplete, "Panel/CompletePanel")->activeInHierarchy());
    }
}

// After index 35 there is no mission to continue with, so Next leads to the menu just as GoToMenu
// does, and the slowed world is set back to full speed.
TEST_F(TransportCompletion, NextAndMenuButtons) {
    CloudInitialize::CompleteScreen = "1";
    world.time().timeScale = 0.2f;
    complete("Dog", 35);
    press(kMissionComplete, "Panel/CompletePanel/Next");
    frames(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"}) << "no mission after the last one";
    EXPECT_EQ(timeScale(), 1.0f);

    loadTransport();
    // Drops the entry made by Next, so the last check sees only what GoToMenu asked for.
    loaderLoads.clear();
    complete("Limo", 12);
    press(kMissionComplete, "Panel/CompletePanel/GoToMenu");
    frames(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"});
}

// With a reward of 400 the balance goes 400, 800, 1200, and the line on screen shows the running
// total and not the single payment. Closing the dialog must end its interest in the event, or
// later videos would go on paying this reward.
TEST_F(TransportCompletion, ARewardedVideoPaysTheRewardAgainEachTimeWhileTheDialogIsOpen) {
    complete("Sports", 0, 400);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(text(kMissionComplete, "Panel/YouEarned"), "800$");
    EXPECT_EQ(pref("Earning"), 800);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(pref("Earning"), 1200) << "nothing stops a second video from paying";
    object(kMissionComplete)->SetActive(false);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(pref("Earning"), 1200) << "a closed dialog is not paid";
}

TEST_F(TransportCompletion, ShowsAnInterstitialWhateverTheDeviceMemory) {
    settleAds();
    // Half of the 1024 that the time-over and drowned dialogs must exceed, so this dialog clearly
    // applies no such limit.
    NMain_Menu::PhoneMemorySize = 512;
    complete("Sports", 0);
    EXPECT_EQ(adShowing(), engine::FullScreenAdKind::interstitial);
}

TEST_F(TransportCompletion, TheDoubleRewardButtonAsksForARewardedAd) {
    settleAds();
    CloudInitialize::CompleteScreen = "1";
    complete("Sports", 0, 300);
    // Opening the dialog brings up its interstitial, which must be closed before the button can
    // put a rewarded ad on screen.
    engine::AdNetworksOf(world).PlayerCloses(); // the interstitial
    press(kMissionComplete, "Panel/CompletePanel/WatchVideoAd");
    ASSERT_EQ(adShowing(), engine::FullScreenAdKind::rewarded);
    // Watching to the end completes the reward, so the second 300 is paid and the balance becomes
    // 600.
    engine::AdNetworksOf(world).PlayerWatches();
    frames(1);
    EXPECT_EQ(pref("Earning"), 600);
    EXPECT_EQ(text(kMissionComplete, "Panel/YouEarned"), "600$");
}

} // namespace
