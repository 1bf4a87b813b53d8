/*
 * Checks what finishing a parking level does: it stores the unlocked level for its set, pays the
 * reward, moves the level number on and counts down to the next load. Tests go through complete(),
 * which fills in the set and level and opens the dialog; the opening itself does the paying and
 * unlocking. Results are read from the preferences, the panel texts, the events and the recorded
 * loads. The preferences outlive a scene load, while the dialog's own fields are set again after
 * each one.
 */
#include "game/ads/IAdManager.h"
#include "game/dialogs/MissionCompleted_Dialog_2.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using in_game_dialogs::kParkingComplete;

class ParkingCompletion : public DialogTest {
  protected:
    ParkingCompletion() { loadParking(); }

    MissionCompleted_Dialog_2* dialog() const {
        return component<MissionCompleted_Dialog_2>(kParkingComplete);
    }
    void complete(ParkingMode set, int level) {
        // Set and level have to be in place before the dialog opens, since the opening stores
        // progress and raises the level number.
        NMain_Menu::MyParkingMode = set;
        game().missionNumber = level;
        open(kParkingComplete);
    }
};

TEST_F(ParkingCompletion, UnlocksTheNextLevelOfTheSetAndPays500) {
    prefs->SetInt("Earning", 100);
    complete(ParkingMode::classic, 3);
    EXPECT_EQ(pref("classicLevels"), 4);
    EXPECT_FALSE(hasPref("cityLevels"));
    EXPECT_EQ(game().mission_reward, 500);
    EXPECT_EQ(pref("Earning"), 600);
    EXPECT_EQ(text(kParkingComplete, "Panel/YouEarned"), "500$");
    // The number is raised before the event is sent, so finishing level 3 reports 4, and finishing
    // level 0 below reports 1.
    EXPECT_EQ(game().missionNumber, 4);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Complete_Classic_Parking 4"});

    loadParking();
    complete(ParkingMode::city, 0);
    EXPECT_EQ(pref("cityLevels"), 1);
    // Finishing a city level must leave the classic progress stored above as it was; the two sets
    // have separate keys.
    EXPECT_EQ(pref("classicLevels"), 4);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Complete_City_Parking 1"});
}

TEST_F(ParkingCompletion, ReplayingAnEarlierLevelNeverLowersTheSetsProgress) {
    prefs->SetInt("cityLevels", 7);
    // Level 2 would unlock 3, which is below the stored 7, so the higher value stays.
    complete(ParkingMode::city, 2);
    EXPECT_EQ(pref("cityLevels"), 7);
}

TEST_F(ParkingCompletion, CountsDownToTheNextLevelAndAfterTheLastOneToTheMenu) {
    const std::pair<int, const char*> cases[] = {
        {0, "ParkingScene"}, {8, "ParkingScene"}, {9, "garage_scene"}};
    for (auto [level, scene] : cases) {
        SCOPED_TRACE(level);
        loadParking();
        loaderLoads.clear();
        // At a scale of 0.3, 3.3 s are 0.99 s of game time and 3.4 s are 1.02 s, so the first step
        // falls between them. The second falls between 6.4 s (1.92) and 6.7 s (2.01), when the
        // load follows.
        world.time().timeScale = 0.3f;
        dialog()->timeToNextLevel = 2;
        complete(ParkingMode::city, level);
        EXPECT_EQ(text(kParkingComplete, "Panel/NextLevelLoading"), "Next Level will load in 2 seconds");
        seconds(3.3); // a step is a second of scaled time: 3.3 s at a time scale of 0.3
        EXPECT_EQ(text(kParkingComplete, "Panel/NextLevelLoading"), "Next Level will load in 2 seconds");
        seconds(0.1);
        EXPECT_EQ(text(kParkingComplete, "Panel/NextLevelLoading"), "Next Level will load in 1 seconds");
        seconds(3.0);
        EXPECT_TRUE(loaderLoads.empty());
        seconds(0.3);
        EXPECT_EQ(loaderLoads, std::vector<std::string>{scene});
        EXPECT_EQ(timeScale(), 1.0f);
    }
}

TEST_F(ParkingCompletion, WithIsNextTheCountdownStopsAfterItsFirstStep) {
    dialog()->isNext = true;
    dialog()->timeToNextLevel = 3;
    complete(ParkingMode::city, 1);
    seconds(2);
    // The step lowers the count to 2 but the text still says 3: with isNext set the countdown ends
    // before the text is written again.
    EXPECT_EQ(text(kParkingComplete, "Panel/NextLevelLoading"), "Next Level will load in 3 seconds");
    EXPECT_EQ(dialog()->timeToNextLevel, 2);
    EXPECT_TRUE(loaderLoads.empty());

    loadParking();
    dialog()->isNext = true;
    dialog()->timeToNextLevel = 1; // the first step already reaches 0
    complete(ParkingMode::city, 1);
    seconds(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"ParkingScene"});
}

TEST_F(ParkingCompletion, NextOpensTheNextLevelOrAfterTheTenthTheMenu) {
    // Set before the opening, as it makes the dialog show the panel with the Next button. It still
    // holds for the second half of the test.
    CloudInitialize::CompleteScreen = "1";
    complete(ParkingMode::classic, 8);
    EXPECT_TRUE(part(kParkingComplete, "Panel/CompletePanel")->activeInHierarchy());
    press(kParkingComplete, "Panel/CompletePanel/Next");
    frames(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"ParkingScene"});

    loadParking();
    loaderLoads.clear();
    complete(ParkingMode::classic, 9);
    press(kParkingComplete, "Panel/CompletePanel/Next");
    frames(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"});
}

TEST_F(ParkingCompletion, ARewardedVideoPaysTwiceTheRewardOnTopSoTheLevelEarnsThreeTimesIt) {
    complete(ParkingMode::city, 0);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    // 500 for the level and 1000 for the video make 1500; the text shows the video's 1000 alone.
    EXPECT_EQ(pref("Earning"), 1500);
    EXPECT_EQ(text(kParkingComplete, "Panel/YouEarned"), "1000$");
}

TEST_F(ParkingCompletion, AnInterstitialOnlyOnDevicesWithMoreThan1024MB) {
    settleAds();
    // The small device comes first: it shows no ad, so nothing is left open that could be mistaken
    // for the second case's ad.
    for (auto [memory, shown] : {std::pair{1024.0f, false}, std::pair{1025.0f, true}}) {
        SCOPED_TRACE(memory);
        NMain_Menu::PhoneMemorySize = memory;
        complete(ParkingMode::city, 0);
        EXPECT_EQ(adShowing().has_value(), shown);
        object(kParkingComplete)->SetActive(false);
    }
}

} // namespace
