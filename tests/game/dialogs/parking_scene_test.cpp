// The dialogs in the real parking scene.
#include "engine/ui/image.h"
#include "game/ads/IAdManager.h"
#include "game/parking/Parking_GameManager.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using namespace in_game_dialogs;

class InParkingScene : public DialogTest {
  protected:
    // Set and level go in before the load, because the scene builds its level from them. The two
    // frames let it start up before a test reaches for the manager.
    void play(ParkingMode set, int level) {
        NMain_Menu::MyParkingMode = set;
        game().missionNumber = level;
        load("ParkingScene");
        frames(2);
    }
    Parking_GameManager& manager() const { return *Parking_GameManager::Instance; }
};

TEST_F(InParkingScene, TheRepairVideoRestoresTheParkingCarsHealthAndBar) {
    play(ParkingMode::city, 2);
    // Damage can carry the health below zero. The repair has to set it to 1, since adding a full
    // bar to -0.2 would give only 0.8.
    manager().vehicleHealth = -0.2f;
    manager().healthBar->fillAmount = 0.0f;
    // Opened through the manager's own reference; the check below then proves that it points at
    // the scene's repair dialog.
    manager().repairDialog->SetActive(true);
    ASSERT_TRUE(isOpen(kRepair));
    seconds(0.5);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_FALSE(isOpen(kRepair));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(manager().vehicleHealth, 1.0f);
    EXPECT_EQ(manager().healthBar->fillAmount, 1.0f);
}

TEST_F(InParkingScene, ACompletedLevelUnlocksTheNextOnePaysAndLoadsIt) {
    play(ParkingMode::classic, 4);
    // Finishing level 4 stores 5 as unlocked and also makes 5 the current level, so the load that
    // follows opens the next level.
    manager().CompleteLevel();
    ASSERT_TRUE(isOpen(kParkingComplete));
    EXPECT_EQ(pref("classicLevels"), 5);
    EXPECT_EQ(pref("Earning"), 500);
    EXPECT_EQ(game().missionNumber, 5);
    seconds(2.1); // the two-second countdown
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"ParkingScene"});
}

TEST_F(InParkingScene, PauseAndFailureReportTheSetAndLevel) {
    play(ParkingMode::city, 3);
    events();
    open(kPaused);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Paused_City_Parking 3"});
    press(kPaused, "Panel/Resume");
    // The pause needs a quarter of a second to hide, and the failure dialog would be refused while
    // it is still open.
    seconds(0.3);
    open(kMissionFailed);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Fail_City_Parking 3"});
    seconds(0.5);
    press(kMissionFailed, "Panel/Restart");
    frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"ParkingScene"});
}

} // namespace
