/*
 * Checks the dialog of a failed parking level: its delayed slow-down of time, the event it
 * reports, its buttons, the skip by rewarded video and the ads it brings up. The fixture starts
 * from a loaded parking scene. A test sets the level, set or memory size first, because the dialog
 * acts on them as it opens, then lets frames pass and reads the time scale, the events and the
 * recorded scene loads.
 */
#include "engine/ui/rect_transform.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/MissionFailed_Dialog.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using in_game_dialogs::kMissionFailed;

class Failure : public DialogTest {
  protected:
    Failure() { loadParking(); }
    float panelScale() const { return part(kMissionFailed, "Panel")->transform().localScale().x; }
};

TEST_F(Failure, ScalesInThenSlowsTheWorldAlmostToAStop) {
    open(kMissionFailed);
    // A frame is a thirtieth of a second: seven end at 0.23 s, short of the quarter second at
    // which the slow-down takes hold, and the eighth ends at 0.27 s.
    frames(7); // 0.23 s
    EXPECT_EQ(timeScale(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(panelScale(), 0.8f);
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);
}

TEST_F(Failure, ReportsTheLevelBySceneAndSetWithoutCountingIt) {
    game().missionNumber = 0;
    open(kMissionFailed);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Fail_City_Parking 0"});
    // Switched off so that the next open is a fresh one. events() hands over what came in since
    // its last call, so the second reading holds just the new event.
    object(kMissionFailed)->SetActive(false);
    NMain_Menu::MyParkingMode = ParkingMode::classic;
    game().missionNumber = 6;
    open(kMissionFailed);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Fail_Classic_Parking 6"});
    EXPECT_EQ(game().missionNumber, 6);
}

TEST_F(Failure, RestartAndMenuClearTheMissionFlagsAndRunAtFullSpeed) {
    struct Case {
        const char* button;
        std::vector<std::string> loads, loaderLoads;
    };
    const Case cases[] = {{"Restart", {dialog_tests::kParkingTestScene}, {}},
                          {"GoToMenu", {}, {"garage_scene"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        loadParking();
        loaderLoads.clear();
        game().isTrailerAttach = true;
        game().isMissionDone = true;
        open(kMissionFailed);
        seconds(0.5);
        ASSERT_TRUE(press(kMissionFailed, std::string("Panel/") + c.button));
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_FALSE(game().isTrailerAttach);
        EXPECT_FALSE(game().isMissionDone);
        // The time scale and the flags are reset by the press itself, but the load is looked for
        // one frame later.
        frames(1);
        EXPECT_EQ(loaderLoads, c.loaderLoads);
        if (!c.loads.empty()) {
            EXPECT_EQ(loads, c.loads);
        }
    }
}

TEST_F(Failure, ASkipByRewardedVideoOpensTheNextParkingLevelOrAfterTheLastTheMenu) {
    // Level 4 becomes 5 and loads the parking scene again; 9 is the last level, so it becomes 10
    // and leads to the garage.
    for (auto [level, scene] : {std::pair{4, "ParkingScene"}, std::pair{9, "garage_scene"}}) {
        SCOPED_TRACE(level);
        loadParking();
        loaderLoads.clear();
        game().missionNumber = level;
        open(kMissionFailed);
        seconds(0.5);
        IAdManager::OnRewardedAdCompleteEvent.Raise();
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(game().missionNumber, level + 1);
        EXPECT_FALSE(hasPref("cityLevels")) << "a skip unlocks nothing";
        frames(1);
        EXPECT_EQ(loaderLoads, std::vector<std::string>{scene});
    }
}

TEST_F(Failure, OnlyTheParkingSceneOffersTheRewardedSkip) {
    EXPECT_NE(part(kMissionFailed, "Panel/WatchAd"), nullptr);
    loadTransport();
    EXPECT_EQ(part(kMissionFailed, "Panel/WatchAd"), nullptr);
    EXPECT_NE(part(kMissionFailed, "Panel/Restart"), nullptr);
}

TEST_F(Failure, AnInterstitialOnlyOnDevicesWithMoreThan1024MBAndTheSkipAsksForARewardedAd) {
    settleAds();
    NMain_Menu::PhoneMemorySize = 1024;
    open(kMissionFailed);
    EXPECT_FALSE(adShowing());
    press(kMissionFailed, "Panel/WatchAd");
    EXPECT_EQ(adShowing(), engine::FullScreenAdKind::rewarded);
    // The rewarded ad has to be closed here, or it would still be the one showing when the second
    // opening is checked.
    engine::AdNetworksOf(world).PlayerCloses();
    object(kMissionFailed)->SetActive(false);

    NMain_Menu::PhoneMemorySize = 1025;
    seconds(6); // the next interstitial has loaded
    open(kMissionFailed);
    EXPECT_EQ(adShowing(), engine::FullScreenAdKind::interstitial);
}

} // namespace
