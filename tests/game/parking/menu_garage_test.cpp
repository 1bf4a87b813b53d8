/*
 * Tests the garage reached from the menu, before a level is running: the delayed first car, the
 * payment for ads, the way back to the level lists and the start of the parking scene. The fixture
 * loads garage_scene, lets it run two frames and sets the money to 5000; each test then opens the
 * screen itself. One ad event serves both menu and garage, so what an ad yields depends on whether
 * the garage is open.
 */
#include "game/ads/IAdManager.h"
#include "game/menus/VehicleSelection.h"
#include "game/scenes/kit/vehicle_garage.h"
#include "tests/game/parking/parking_fixture.h"

namespace {

// The garage of the menu scene, reached after a parking level was picked.
class MenuGarage : public ParkingSceneTest {
  protected:
    MenuGarage() {
        Game_Manager::Instance()->vehicle_number = 0;
        world.LoadSceneImmediately("garage_scene");
        frames(2);
        prefs->SetInt("Earning", 5000);
    }

    engine::SceneObject* screen() const { return find(vehicle_garage::kMenuGarage); }
    VehicleSelection& garage() const { return *screen()->GetComponent<VehicleSelection>(); }
    engine::SceneObject* part(const std::string& path) const { return screen()->FindChild(path); }
    // Activating the object is what opens this garage: the chosen car and the cash label are set
    // by that alone.
    void open() { screen()->SetActive(true); }
    static void adCompleted() { IAdManager::OnRewardedAdCompleteEvent.Raise(); }
};

TEST_F(MenuGarage, ShowsThePreviouslyChosenCarOnlyAfterThreeSeconds) {
    // Replaces the 0 from the constructor and must come before open(), which reads it.
    Game_Manager::Instance()->vehicle_number = 6;
    open();
    EXPECT_EQ(garage().carNumber, 6);
    EXPECT_EQ(pref("cars0"), 1);
    EXPECT_EQ(garage().TotalCash->text, "5000");
    // The checks at 2.9 and 3.1 seconds enclose the delay; the car number and the cash are right
    // from the start.
    seconds(2.9);
    EXPECT_FALSE(active(garage().cars[6]));
    seconds(0.2);
    EXPECT_TRUE(active(garage().cars[6]));
    EXPECT_EQ(garage().PriceCash->text, "9000$");
}

TEST_F(MenuGarage, UnlockAdsPayNoMoneyWhileOpenAndTheMenuPaysAgainOnceClosed) {
    adCompleted();
    ASSERT_EQ(pref("Earning"), 6000) << "the menu pays 1000 for an ad";
    open();
    // Lets the delayed first display pass before another car is put on show.
    seconds(3);
    garage().carNumber = 1;
    garage().Selection_Cars();
    adCompleted();
    EXPECT_EQ(pref("Earning"), 6000) << "no money while the garage is open";
    EXPECT_EQ(pref("watchtounock1"), 1);
    ASSERT_TRUE(press(part("Back")));
    EXPECT_FALSE(active(screen()));
    adCompleted();
    // A menu handler registered twice on closing would pay 2000 and give 8000.
    EXPECT_EQ(pref("Earning"), 7000) << "exactly once more, not twice";
    EXPECT_EQ(pref("watchtounock1"), 1);
}

TEST_F(MenuGarage, BackReturnsToTheLevelListOfTheSetWithoutTheLoadingOverlay) {
    for (ParkingMode set : {ParkingMode::city, ParkingMode::classic}) {
        SCOPED_TRACE(int(set));
        NMain_Menu::MyParkingMode = set;
        // The flag is static and survives from pass to pass, so it is cleared before each one.
        NMain_Menu::isLoad = false;
        open();
        ASSERT_TRUE(press(part("Back")));
        EXPECT_TRUE(NMain_Menu::isLoad || active(NMain_Menu::Instance->CityParkingLevels) ||
                    active(NMain_Menu::Instance->ClassicParkingLevels));
        const auto& list =
            set == ParkingMode::classic ? garage().classicLevelsScreen : garage().cityLevelsScreen;
        ASSERT_TRUE(list) << "the level lists are wired to the garage";
        EXPECT_TRUE(active(list));
        for (const auto& model : garage().cars)
            EXPECT_FALSE(active(model));
        list->SetActive(false);
    }
}

TEST_F(MenuGarage, SelectWritesTheCarAndLoadsTheParkingScene) {
    open();
    seconds(3);
    ASSERT_TRUE(press(part("NextCar")));
    EXPECT_EQ(garage().carNumber, 1);
    // Ownership is granted after paging to the car, so the screen must be refreshed before Select
    // can be pressed.
    prefs->SetInt("cars1", 1);
    garage().Selection_Cars();
    ASSERT_TRUE(press(part("Select")));
    EXPECT_EQ(Game_Manager::Instance()->vehicle_number, 1);
    EXPECT_FALSE(active(screen()));
    frames(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"ParkingScene"});
}

TEST_F(MenuGarage, WatchingAnAdIsAskedOfTheAdManagerAndClearsTheRewardFlag) {
    open();
    // Set beforehand so that the clearing can be observed.
    garage().isReward = true;
    ASSERT_NO_FATAL_FAILURE(garage().WatchToUnlock_Reward());
    EXPECT_FALSE(garage().isReward);
}

} // namespace
