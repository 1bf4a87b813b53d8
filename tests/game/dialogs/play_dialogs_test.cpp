/*
 * Checks the dialogs opened during play: pause, fuel purchase and mission objective. Each has a
 * fixture that loads the transport test scene and reads its own dialog's texts, scale or panels.
 * The pause tests follow the delay between a press, the change of time scale and the hiding of the
 * dialog. The fuel tests follow money that is only reserved while the dialog is open and taken
 * from the stored earnings on Fill, while the tank level carries over from one opening to the
 * next.
 */
#include "engine/audio/audio_system.h"
#include "game/dialogs/FuelDialog_Script.h"
#include "game/dialogs/GamePaused_Dialog.h"
#include "game/dialogs/Objective_Dialog.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using in_game_dialogs::kFuel;
using in_game_dialogs::kObjective;
using in_game_dialogs::kPaused;

class Pause : public DialogTest {
  protected:
    Pause() { loadTransport(); }
    float volume() { return engine::AudioOf(world).listenerVolume(); }
    float panelScale() const { return part(kPaused, "Panel")->transform().localScale().x; }
};

TEST_F(Pause, MutesTheGameAndSlowsTheWorldToANearStop) {
    game().missionNumber = 4;
    open(kPaused);
    EXPECT_EQ(volume(), 0.0f);
    // The event name depends on the scene's name: the test scene is not MainScene, so the pause
    // counts as a parking one and takes the default city set.
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Paused_City_Parking 4"}) << "outside MainScene";
    frames(7);
    EXPECT_EQ(timeScale(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
    EXPECT_FLOAT_EQ(panelScale(), 0.8f);
}

TEST_F(Pause, ResumeRunsTheWorldAtOnceAndHidesTheDialogAQuarterSecondLater) {
    open(kPaused);
    seconds(1);
    ASSERT_TRUE(press(kPaused, "Panel/Resume"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(volume(), 0.0f) << "the sound comes back as the dialog hides";
    // Seven frames are 0.23 s and eight are 0.27 s, so the dialog goes at the quarter second. Time
    // already runs by then, which is what lets the closing animation advance at normal speed.
    frames(7);
    EXPECT_TRUE(isOpen(kPaused));
    frames(1);
    EXPECT_FALSE(isOpen(kPaused));
    EXPECT_NEAR(panelScale(), 0.3f, 0.01f);
    EXPECT_EQ(volume(), 1.0f);
}

TEST_F(Pause, ResumedBeforeThePauseTookHoldTheWorldKeepsRunning) {
    open(kPaused);
    // Two frames are 0.07 s, before the slow-down due at a quarter second. The resume has to win
    // over that pending step, or the world would stay nearly stopped with no dialog open to
    // release it.
    frames(2);
    press(kPaused, "Panel/Resume");
    seconds(1);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(isOpen(kPaused));
}

TEST_F(Pause, RestartKeepsTheMissionFlagsAndMenuGoesThroughTheLoader) {
    game().isTrailerAttach = true;
    open(kPaused);
    seconds(0.5);
    press(kPaused, "Panel/Restart");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
    frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{dialog_tests::kTransportTestScene});
    // Unlike the restart of the failure dialog, this one leaves the flag set.
    EXPECT_TRUE(game().isTrailerAttach);

    open(kPaused);
    seconds(0.5);
    press(kPaused, "Panel/GoToMenu");
    EXPECT_EQ(volume(), 1.0f);
    frames(1);
    EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"});
}

TEST_F(Pause, SettingsOpensOverThePause) {
    open(kPaused);
    seconds(0.5);
    press(kPaused, "Panel/Settings");
    EXPECT_TRUE(object("SettingsDialog")->activeInHierarchy());
    EXPECT_TRUE(isOpen(kPaused));
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
}

TEST_F(Pause, AnInterstitialWithoutMediationOnlyAbove1024MB) {
    settleAds();
    NMain_Menu::PhoneMemorySize = 1024;
    open(kPaused);
    EXPECT_FALSE(adShowing());
    object(kPaused)->SetActive(false);
    NMain_Menu::PhoneMemorySize = 1025;
    open(kPaused);
    EXPECT_EQ(adShowing(), engine::FullScreenAdKind::interstitial);
}

class Fuel : public DialogTest {
  protected:
    Fuel() { loadTransport(); }
    FuelDialog_Script* fuel() const { return component<FuelDialog_Script>(kFuel); }
    std::string money() const { return text(kFuel, "Panel/UserEarning"); }
    std::string filling() const { return text(kFuel, "Panel/FuelFilling"); }
    // A failed press ends only this helper, so the test continues and later checks may fail as a
    // consequence.
    void tap(const char* button) { ASSERT_TRUE(press(kFuel, std::string("Panel/") + button)); }
};

TEST_F(Fuel, BuysInStepsOf100UpToTheMoneyAndChargesOnFill) {
    prefs->SetInt("PlayerEarning", 250);
    open(kFuel);
    EXPECT_EQ(money(), "$250");
    EXPECT_EQ(filling(), "0");
    EXPECT_FLOAT_EQ(timeScale(), 0.01f);
    tap("Plus");
    tap("Plus");
    EXPECT_EQ(filling(), "200");
    EXPECT_EQ(money(), "$50");
    // A third step would need $300 of the $250, so it is refused: the amount stays at 200 and the
    // text turns into the maximum.
    tap("Plus");
    EXPECT_EQ(filling(), "Max 200");
    EXPECT_EQ(money(), "$50");
    EXPECT_EQ(pref("PlayerEarning"), 250) << "nothing is charged before Fill";
    tap("Fill");
    EXPECT_EQ(pref("PlayerEarning"), 50);
    EXPECT_FALSE(isOpen(kFuel));
    EXPECT_EQ(timeScale(), 1.0f);
    // Fill clears the amounts of this opening, so the next one cannot charge for the same fuel
    // again.
    EXPECT_EQ(fuel()->earning, 0);
    EXPECT_EQ(fuel()->fuelAmount, 0);
    frames(1);
    const auto played = engine::AudioOf(world).mixer().history();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "fuel_refill");
    EXPECT_FALSE(played.back().loop);
}

TEST_F(Fuel, MinusGivesTheMoneyBackAndNeverGoesBelowNothing) {
    prefs->SetInt("PlayerEarning", 300);
    open(kFuel);
    // With nothing bought yet there is nothing to give back, so neither the amount nor the money
    // moves.
    tap("Minus");
    EXPECT_EQ(filling(), "0");
    EXPECT_EQ(money(), "$300");
    tap("Plus");
    tap("Minus");
    EXPECT_EQ(filling(), "0");
    EXPECT_EQ(money(), "$300");
    EXPECT_FLOAT_EQ(fuel()->tempFuel, 0.0f);
}

TEST_F(Fuel, CancelAndAnEmptyFillChargeNothing) {
    prefs->SetInt("PlayerEarning", 500);
    open(kFuel);
    tap("Plus");
    tap("Cancel");
    EXPECT_EQ(pref("PlayerEarning"), 500);
    EXPECT_EQ(timeScale(), 1.0f);
    open(kFuel);
    EXPECT_EQ(money(), "$500") << "each opening starts from the stored money";
    tap("Fill");
    EXPECT_EQ(pref("PlayerEarning"), 500);
    frames(1);
    EXPECT_TRUE(engine::AudioOf(world).mixer().history().empty()) << "no refill sound for nothing";
}

TEST_F(Fuel, TheTankFillsOverManyOpeningsAndThenOnlyMinusMakesRoom) {
    prefs->SetInt("PlayerEarning", 100000);
    int successful = 0;
    for (int opening = 0; opening < 4; ++opening) {
        open(kFuel);
        // The openings buy 6, 6, 6 and 2 steps, 20 in all. Each step costs 100 and adds 5 to the
        // tank, which makes 2000 spent and a full tank of 100.
        for (int i = 0; i < 6 && successful < 20; ++i, ++successful)
            tap("Plus");
        tap("Fill");
    }
    EXPECT_FLOAT_EQ(fuel()->tempFuel, 100.0f);
    EXPECT_EQ(pref("PlayerEarning"), 100000 - 2000);
    open(kFuel);
    tap("Plus");
    // The money would still buy plenty; here the full tank refuses the step, and the maximum is 0
    // because nothing was bought in this opening.
    EXPECT_EQ(filling(), "Max 0");
    EXPECT_FLOAT_EQ(fuel()->tempFuel, 100.0f);
    tap("Cancel");
    open(kFuel);
    tap("Plus"); // refused
    EXPECT_EQ(fuel()->fuelAmount, 0);
    // Minus gives back only fuel of the current opening, so with an amount of 0 it could not lower
    // the tank. With 100 it takes one step off, from 100 to 95, and the next Plus fits again.
    fuel()->fuelAmount = 100; // as if bought earlier in this opening
    tap("Minus");
    EXPECT_FLOAT_EQ(fuel()->tempFuel, 95.0f);
    tap("Plus");
    EXPECT_EQ(filling(), "100");
}

TEST_F(Fuel, FreeCashOpensTheRewardedVideoPanelOverTheFuelDialog) {
    open(kFuel);
    tap("FreeCash");
    EXPECT_TRUE(object("FreeCashDialog")->activeInHierarchy());
    EXPECT_TRUE(isOpen(kFuel));
}

class Objective : public DialogTest {
  protected:
    Objective() { loadTransport(); }
    // Reads the panel's own switch, so the answer does not depend on whether the dialog around it
    // is open.
    bool shows(const char* panel) const { return part(kObjective, panel)->activeSelf(); }
};

TEST_F(Objective, ShowsTheTruckPanelOnOddMissionsAndTheCarrierPanelOnEvenOnes) {
    for (int mission = 0; mission < 6; ++mission) {
        SCOPED_TRACE(mission);
        loadTransport();
        // mission_no is a different field from the missionNumber used by the other tests, and it
        // is set before the opening that picks the panel.
        game().mission_no = mission;
        open(kObjective);
        frames(1);
        EXPECT_EQ(shows("TruckObjective"), mission % 2 == 1);
        EXPECT_EQ(shows("CarTransporterObjective"), mission % 2 == 0);
    }
}

TEST_F(Objective, FadesInShowsForFiveSecondsFadesOutAndCloses) {
    open(kObjective);
    // The checks fall at 1.05 s, just after the fade-in, at 4.95 s, still fully opaque, at 5.55 s,
    // partly faded but open, and at 6.05 s, closed.
    seconds(1.05);
    EXPECT_FLOAT_EQ(alpha(kObjective), 1.0f);
    seconds(3.9);
    EXPECT_FLOAT_EQ(alpha(kObjective), 1.0f);
    seconds(0.6); // 5.55 s
    EXPECT_LT(alpha(kObjective), 1.0f);
    EXPECT_TRUE(isOpen(kObjective));
    seconds(0.5); // 6.05 s
    EXPECT_FALSE(isOpen(kObjective));
}

} // namespace
