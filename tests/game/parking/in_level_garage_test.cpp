/*
 * Works the garage that opens over a running classic level, mostly through its own buttons, and
 * checks the screen, the saved values and the time scale after each step. A test opens the garage,
 * shows a car, then buys it, earns it with ads or selects it. The preferences hold the money, the
 * owned cars and the ad counts, VehicleSelectionGp the car on show, and Game_Manager the car to
 * drive. Values a step depends on must be written before that step, since the garage reads them
 * when it opens, refreshes or handles a press.
 */
#include "engine/ui/canvas_group.h"
#include "game/ads/IAdManager.h"
#include "game/menus/VehicleSelectionGp.h"
#include "game/scenes/kit/vehicle_garage.h"
#include "tests/game/parking/parking_fixture.h"

namespace {

class InLevelGarage : public ParkingSceneTest {
  protected:
    InLevelGarage() { play(ParkingMode::classic, 2, 0); }

    // Looked up on every call and not kept, because a test may load the scene again and an old
    // pointer would no longer belong to it.
    engine::SceneObject* screen() const { return find(vehicle_garage::kInLevelGarage); }
    VehicleSelectionGp& garage() const { return *screen()->GetComponent<VehicleSelectionGp>(); }
    engine::SceneObject* part(const std::string& path) const { return screen()->FindChild(path); }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void open() { ASSERT_TRUE(press(find("GarageButton"))) << "the HUD's garage button opens it"; }
    // Jumps straight to a car without paging through the others. The number alone changes nothing
    // on screen, so Selection_Cars must follow to bring price, buttons and model into line.
    void show(int car) {
        garage().carNumber = car;
        garage().Selection_Cars();
    }
    std::string price() const { return garage().PriceCash->text; }
    bool buyShown() const { return active(garage().buyButton); }
    bool watchShown() const { return active(garage().watchBtn); }
    // Gives the index of the one visible model, -1 when none is visible and -2 when several are,
    // so a model left on by mistake fails the comparison even if the right one shows as well.
    int shownModel() const {
        int shown = -1;
        for (std::size_t i = 0; i < garage().cars.size(); ++i)
            if (active(garage().cars[i])) shown = shown == -1 ? int(i) : -2;
        return shown;
    }
    // Raises the completion event itself, so no ad has to be shown; whichever handlers are
    // registered at that moment respond.
    static void adCompleted() { IAdManager::OnRewardedAdCompleteEvent.Raise(); }
};

TEST_F(InLevelGarage, OpeningPausesTheGameOnTheCarBeingDriven) {
    // Changed after the level has started with car 0, which shows that the garage takes its first
    // car from Game_Manager when it opens.
    Game_Manager::Instance()->vehicle_number = 3;
    prefs->SetInt("cars3", 1);
    prefs->SetInt("Earning", 2750);
    open();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(garage().carNumber, 3);
    EXPECT_EQ(pref("cars0"), 1) << "car 0 is always owned";
    EXPECT_EQ(shownModel(), 3);
    EXPECT_TRUE(active(garage().stats[3]));
    EXPECT_EQ(garage().TotalCash->text, "2750");
    EXPECT_EQ(price(), "");
    EXPECT_FALSE(buyShown());
    EXPECT_TRUE(active(find("InLevelShowroom"))) << "the showroom shows while the garage is open";
    // The alpha is checked because the HUD is hidden by fading, not by being switched off.
    EXPECT_EQ(engine::EffectiveAlpha(*find("HealthFrame")), 0.0f) << "the HUD steps aside";
    EXPECT_FALSE(press(find("PauseButton"))) << "and cannot be pressed";

    ASSERT_TRUE(press(part("Back")));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active(screen()));
    EXPECT_FALSE(active(find("InLevelShowroom")));
    EXPECT_EQ(engine::EffectiveAlpha(*find("HealthFrame")), 1.0f);
}

TEST_F(InLevelGarage, PricesAndUnlockCountersFollowTheCarNumber) {
    open();
    struct Case {
        int car;
        const char* price;
        const char* counter;
    };
    // The price grows by 1500 with each car number, so car 5 costs 5 x 1500 = 7500. The ads needed
    // go from 2 to 3 at car 3, and are 4 at car 6.
    const Case cases[] = {{1, "1500$", "0 of 2"}, {2, "3000$", "0 of 2"}, {3, "4500$", "0 of 3"},
                          {5, "7500$", "0 of 3"}, {6, "9000$", "0 of 4"}, {8, "12000$", "0 of 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        show(c.car);
        EXPECT_EQ(price(), c.price);
        EXPECT_TRUE(buyShown());
        EXPECT_TRUE(watchShown());
        EXPECT_FALSE(active(part("Select"))) << "a car not owned cannot be driven";
        EXPECT_EQ(garage().watchToUnock_Counter->text, c.counter);
        EXPECT_EQ(shownModel(), c.car);
    }
    // Car 0 was marked as owned when the garage opened, so it has no price and can be selected at
    // once.
    show(0);
    EXPECT_EQ(price(), "");
    EXPECT_FALSE(buyShown());
    EXPECT_TRUE(active(part("Select")));
}

TEST_F(InLevelGarage, ACarCostsExactlyItsPrice) {
    open();
    show(1);
    // One short of the price, and written after the car is shown: the purchase has to look at the
    // money when the button is pressed.
    prefs->SetInt("Earning", 1499);
    ASSERT_TRUE(press(garage().buyButton.get()));
    EXPECT_TRUE(active(garage().DontEnoughMsg));
    EXPECT_EQ(pref("Earning"), 1499);
    EXPECT_EQ(pref("cars1"), 0);
    EXPECT_TRUE(buyShown());
    seconds(2.1); // real time: the game is paused
    EXPECT_FALSE(active(garage().DontEnoughMsg));

    prefs->SetInt("Earning", 1500);
    ASSERT_TRUE(press(garage().buyButton.get()));
    EXPECT_EQ(pref("Earning"), 0);
    EXPECT_EQ(pref("cars1"), 1);
    EXPECT_EQ(price(), "");
    EXPECT_EQ(garage().TotalCash->text, "0");
    EXPECT_FALSE(buyShown());
    EXPECT_FALSE(watchShown());
    EXPECT_TRUE(active(garage().PurchaseSuccessMsg));
    EXPECT_TRUE(active(part("Select")));
    seconds(2.1);
    EXPECT_FALSE(active(garage().PurchaseSuccessMsg));

    // Called directly because the buy button is hidden by now. With no money left, a second
    // attempt at buying would bring up the message about too little cash.
    garage().BuyCars(); // owned now: nothing happens
    EXPECT_EQ(pref("Earning"), 0);
    EXPECT_FALSE(active(garage().DontEnoughMsg));
}

TEST_F(InLevelGarage, TwoAdsUnlockCarTwoAndTheCounterStartsAgain) {
    open();
    show(2);
    adCompleted();
    EXPECT_EQ(garage().watchToUnock_Counter->text, "1 of 2");
    EXPECT_EQ(pref("cars2"), 0);
    // The second ad reaches the target of 2: the car is granted and the stored count goes back to
    // 0 instead of staying at 2.
    adCompleted();
    EXPECT_EQ(pref("cars2"), 1);
    EXPECT_EQ(pref("watchtounock2"), 0);
    EXPECT_EQ(garage().watchToUnock_Counter->text, "0 of 2");
    EXPECT_FALSE(buyShown());
    EXPECT_TRUE(active(garage().PurchaseSuccessMsg));
    EXPECT_EQ(pref("Earning"), 0) << "no money for an unlock ad";
}

TEST_F(InLevelGarage, FourAdsForCarFiveGrantItOnTheThirdAndCountTheFourth) {
    open();
    show(5);
    // The third ad grants the car and sets the count to 0; the fourth is still counted for the
    // owned car and leaves it at 1.
    for (int i = 0; i < 4; ++i)
        adCompleted();
    EXPECT_EQ(pref("cars5"), 1);
    EXPECT_EQ(pref("watchtounock5"), 1);
    EXPECT_EQ(garage().watchToUnock_Counter->text, "1 of 3");
    EXPECT_FALSE(buyShown());
    EXPECT_FALSE(watchShown());
}

TEST_F(InLevelGarage, AdsCountOnlyWhileTheGarageIsOpen) {
    open();
    show(4);
    ASSERT_TRUE(press(part("Back")));
    // The garage is closed by now, so the ad must not be credited to car 4, the last one shown.
    adCompleted();
    EXPECT_EQ(pref("watchtounock4"), 0);
}

// The cars run from 0 to 8: next from 8 leads to 0, and previous from 0 leads to 8.
TEST_F(InLevelGarage, BrowsingWrapsAroundBothWays) {
    open();
    show(8);
    ASSERT_TRUE(press(part("NextCar")));
    EXPECT_EQ(garage().carNumber, 0);
    EXPECT_EQ(shownModel(), 0);
    ASSERT_TRUE(press(part("PreviousCar")));
    EXPECT_EQ(garage().carNumber, 8);
    EXPECT_EQ(shownModel(), 8);
    ASSERT_TRUE(press(part("PreviousCar")));
    EXPECT_EQ(garage().carNumber, 7);
}

TEST_F(InLevelGarage, SelectingSwapsTheCarInPlaceAndResumes) {
    prefs->SetInt("cars3", 1);
    // Copied before the swap, since selecting replaces the car object and its transform with it.
    const glm::vec3 where = car()->transform().position();
    open();
    show(3);
    ASSERT_TRUE(press(part("Select")));
    EXPECT_EQ(Game_Manager::Instance()->vehicle_number, 3);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active(screen()));
    EXPECT_EQ(shownModel(), -1);
    frames(1);
    EXPECT_EQ(car()->name(), "car4(Clone)");
    EXPECT_LT(glm::distance(car()->transform().position(), where), 0.5f);
    // An empty record means the car was exchanged within the running level, without a load behind
    // the loading screen.
    EXPECT_TRUE(loaderLoads.empty());
}

TEST_F(InLevelGarage, CarsSevenAndEightRestartTheLevelWithTheNewCar) {
    for (int chosen : {7, 8}) {
        SCOPED_TRACE(chosen);
        play(ParkingMode::classic, 2, 0);
        // Removes the load recorded for the previous car, so that the comparison below sees just
        // this one.
        loaderLoads.clear();
        prefs->SetInt("cars" + std::to_string(chosen), 1);
        open();
        show(chosen);
        ASSERT_TRUE(press(part("Select")));
        EXPECT_EQ(timeScale(), 1.0f);
        frames(2); // the load at the end of the frame, the new level's set-up in the next
        EXPECT_EQ(loaderLoads, std::vector<std::string>{"ParkingScene"});
        EXPECT_EQ(manager().currentCar->name(), "car" + std::to_string(chosen + 1) + "(Clone)");
        EXPECT_EQ(manager().currentLevel->name(), "Level3(Clone)") << "the same level again";
    }
}

} // namespace
