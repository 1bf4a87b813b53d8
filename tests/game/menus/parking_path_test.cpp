// The parking side of the menu: the set panels, the level lists with their ad unlock, and the lock
// of both sets behind the remote switch.
#include "game/ads/IAdManager.h"
#include "game/menus/Sub_Levels_2.h"
#include "menu_world.h"

#include <map>

namespace {

// Drives the parking screens of a loaded garage_scene by pressing objects by name, then checks
// which panels are active, which mode and mission number result and which level buttons are open.
// OpenLevels walks the panels up to a level list and OpenLevelsOf reads that list's buttons; a
// case then presses a level or raises the rewarded-ad event. Stored progress goes in as integer
// preferences, written before the scene loads. The two table-driven cases build a new MenuWorld
// for each row, so that no row sees another's keys.
struct ParkingPath : ::testing::Test, MenuWorld {
    // Main buttons -> parking -> the set -> its level list, as a player gets there.
    void OpenLevels(const std::string& set) {
        Load("garage_scene");
        // A fatal assertion leaves only this helper when a press fails; the calling test still
        // runs its next line.
        ASSERT_TRUE(Press("ParkingButton"));
        ASSERT_TRUE(Press("ParkingChoice"));
        ASSERT_TRUE(Press(set));
        ASSERT_TRUE(Press("NextBtn2"));
    }
    // Returns zero-based indexes in ascending order, so the level named CityLevel4 appears as 3.
    // The named object must exist and carry a Sub_Levels_2.
    std::vector<int> OpenLevelsOf(const std::string& list) {
        std::vector<int> open;
        const auto& buttons = Find(list)->GetComponent<Sub_Levels_2>()->levelButtons;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->IsInteractable()) open.push_back(int(i));
        return open;
    }
};

TEST_F(ParkingPath, ThePanelsLeadFromTheMainButtonsToTheGarage) {
    Load("garage_scene");
    ASSERT_TRUE(Press("ParkingButton"));
    EXPECT_FALSE(Active("MenuButtons"));
    EXPECT_TRUE(Active("ParkingOrTransport"));

    NMain_Menu::MyParkingMode = ParkingMode::city; // as a visit to "ParkingScene" may have left it
    ASSERT_TRUE(Press("ParkingChoice"));
    EXPECT_FALSE(Active("ParkingOrTransport"));
    EXPECT_TRUE(Active("ParkingModes"));
    EXPECT_EQ(NMain_Menu::MyParkingMode, ParkingMode::classic) << "the set panel starts from classic";
    // Until a set is chosen the next button on show is NextBtn1, which cannot be pressed. Choosing
    // a set hides it and shows NextBtn2, the one that leads on.
    EXPECT_TRUE(Active("NextBtn1"));
    EXPECT_FALSE(Interactable("NextBtn1"));
    EXPECT_FALSE(Active("NextBtn2"));

    ASSERT_TRUE(Press("CityParking"));
    EXPECT_EQ(NMain_Menu::MyParkingMode, ParkingMode::city);
    EXPECT_FALSE(Active("NextBtn1"));
    EXPECT_TRUE(Active("NextBtn2"));
    EXPECT_EQ(Find("Highlighter")->parent(), Find("CityParking")) << "the highlighter frames the set";

    ASSERT_TRUE(Press("NextBtn2"));
    EXPECT_TRUE(Active("CityParkingLevels"));
    EXPECT_FALSE(Active("ClassicParkingLevels"));
    EXPECT_FALSE(Active("ParkingModes"));
    EXPECT_TRUE(Active("LoadingOverlay")) << "entering a level list shows the loading overlay";

    ASSERT_TRUE(Press("CityLevel1"));
    // Mission numbers count from zero, so the button named CityLevel1 stores 0.
    EXPECT_EQ(Game_Manager::Instance()->missionNumber, 0);
    EXPECT_FALSE(Active("CityParkingLevels"));
    EXPECT_TRUE(Active("VehicleSelection"));
    EXPECT_FALSE(Active("BackGroundBg"));
}

TEST_F(ParkingPath, TheGarageTakesTheMenusRewardWhileOpenAndGivesItBackOnce) {
    OpenLevels("CityParking");
    ASSERT_TRUE(Press("CityLevel1"));
    ASSERT_TRUE(Active("VehicleSelection"));
    // The starting money is not set in this test, so both checks compare with this reading and not
    // with a fixed sum.
    const int before = prefs->GetInt("Earning");
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(prefs->GetInt("Earning"), before) << "a car-unlock ad pays no money";

    Find("VehicleSelection")->SetActive(false); // the garage's back button
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    // One raise must add exactly 1000. Had the menu's handler been attached twice when the garage
    // closed, the same raise would add 2000.
    EXPECT_EQ(prefs->GetInt("Earning"), before + 1000) << "the menu pays again, once";
}

TEST_F(ParkingPath, TheClassicSetShowsItsOwnList) {
    OpenLevels("ClassicParking");
    EXPECT_EQ(NMain_Menu::MyParkingMode, ParkingMode::classic);
    EXPECT_TRUE(Active("ClassicParkingLevels"));
    EXPECT_FALSE(Active("CityParkingLevels"));
    ASSERT_TRUE(Press("ClassicLevel1"));
    EXPECT_TRUE(Active("VehicleSelection"));
}

// A stored count n opens indexes 0 to n: no key at all still opens level 0, and 3 opens four
// buttons. There are ten levels, so counts 9 and 10 give the same result. The rows holding both
// keys show that each set reads only its own count.
TEST_F(ParkingPath, StoredProgressOpensLevelsUpToAndIncludingTheCount) {
    const struct {
        std::map<std::string, int> keys;
        const char* set;
        const char* list;
        int openUpTo; // levels 0..openUpTo are open
    } cases[] = {
        {{}, "CityParking", "CityParkingLevels", 0},
        {{{"cityLevels", 3}, {"classicLevels", 7}}, "CityParking", "CityParkingLevels", 3},
        {{{"cityLevels", 3}, {"classicLevels", 7}}, "ClassicParking", "ClassicParkingLevels", 7},
        {{{"cityLevels", 9}}, "CityParking", "CityParkingLevels", 9},
        {{{"cityLevels", 10}}, "CityParking", "CityParkingLevels", 9}, // the last one done: all ten, no more
    };
    for (const auto& c : cases) {
        MenuWorld fresh;
        for (const auto& [key, value] : c.keys)
            fresh.prefs->SetInt(key, value);
        fresh.Load("garage_scene");
        ASSERT_TRUE(fresh.Press("ParkingButton"));
        ASSERT_TRUE(fresh.Press("ParkingChoice"));
        ASSERT_TRUE(fresh.Press(c.set));
        ASSERT_TRUE(fresh.Press("NextBtn2"));
        const auto& levels = *fresh.Find(c.list)->GetComponent<Sub_Levels_2>();
        // Button and lock are opposites at each index. With openUpTo at 3, button 3 can be pressed
        // and its lock is hidden, while button 4 cannot and its lock shows.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(levels.levelButtons[std::size_t(i)]->IsInteractable(), i <= c.openUpTo)
                << c.list << " " << i;
            EXPECT_EQ(levels.locks[std::size_t(i)]->activeSelf(), i > c.openUpTo) << c.list << " " << i;
        }
    }
}

TEST_F(ParkingPath, ARewardedAdOpensTheOfferedLevelForGood) {
    // Starting from 0 makes the 1000 checked below the whole balance, so it proves a single
    // payment.
    prefs->SetInt("Earning", 0);
    prefs->SetInt("1st_time", 1);
    OpenLevels("CityParking");
    ASSERT_TRUE(Press("CityLevel4Lock")) << "the lock offers the level for an ad";
    // Pressing the lock only notes the zero-based index 3 as pending. The open levels stay as they
    // were until the ad completes.
    EXPECT_EQ(Find("CityParkingLevels")->GetComponent<Sub_Levels_2>()->tempMissionNumber, 3);
    EXPECT_EQ(OpenLevelsOf("CityParkingLevels"), (std::vector<int>{0}));
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    // The key is the set's prefix followed by the index, so the fourth city level is city3 and the
    // same index of the classic set stays untouched. Open levels may have gaps: 0 is open by
    // progress and 3 by the ad, with 1 and 2 still closed.
    EXPECT_EQ(prefs->GetInt("city3"), 1);
    EXPECT_EQ(OpenLevelsOf("CityParkingLevels"), (std::vector<int>{0, 3}));
    EXPECT_EQ(prefs->GetInt("Earning"), 1000) << "the menu pays for the same ad";
    EXPECT_EQ(prefs->GetInt("classic3"), 0);

    // Shown again after the scene reloads: still open, by the ad's key alone.
    OpenLevels("CityParking");
    EXPECT_EQ(OpenLevelsOf("CityParkingLevels"), (std::vector<int>{0, 3}));
    OpenLevels("ClassicParking");
    EXPECT_EQ(OpenLevelsOf("ClassicParkingLevels"), (std::vector<int>{0}))
        << "the other set has its own keys";
}

TEST_F(ParkingPath, AnAdWithNoLevelOfferedOpensLevelZeroAndAHiddenListTakesNone) {
    OpenLevels("ClassicParking");
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    // With no lock pressed the pending index is 0, so the ad writes the key of a level that was
    // open already.
    EXPECT_EQ(prefs->GetInt("classic0"), 1);

    // Level 5 is offered while the list is shown and the list is hidden before the ad completes.
    // The key that stays at 0 is therefore due to the hiding, not to a missing offer.
    Find("ClassicParkingLevels")->GetComponent<Sub_Levels_2>()->Levels_Reward(5);
    Find("ClassicParkingLevels")->SetActive(false);
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(prefs->GetInt("classic5"), 0) << "only a shown list listens";
}

// With the switch at "1" all four mission counts must be reached: Dog at 34 instead of 35 is
// enough to keep both sets closed. With "0" or no value the sets are open even without progress.
TEST_F(ParkingPath, TheRemoteSwitchKeepsBothSetsClosedUntilEveryMissionIsOpen) {
    const std::map<std::string, int> allOpen = {{"Sports", 8}, {"Limo", 17}, {"Bike", 26}, {"Dog", 35}};
    std::map<std::string, int> dogShort = allOpen;
    dogShort["Dog"] = 34;
    const struct {
        std::optional<std::string> modeUnlock;
        std::map<std::string, int> keys;
        bool open;
    } cases[] = {
        {"1", {}, false},     {"1", dogShort, false},
        {"1", allOpen, true}, {std::nullopt, {}, true}, // not fetched yet: as the scene was built
        {"0", {}, true},
    };
    for (const auto& c : cases) {
        MenuWorld fresh;
        // The switch is shared state outside the world, so each row writes it, the empty value
        // included, or the previous row's value could remain. It has to be set before Load, since
        // the buttons are checked straight after it.
        CloudInitialize::ModeUnlock = c.modeUnlock;
        for (const auto& [key, value] : c.keys)
            fresh.prefs->SetInt(key, value);
        fresh.Load("garage_scene");
        for (const char* set : {"CityParking", "ClassicParking"}) {
            EXPECT_EQ(fresh.ButtonNamed(set)->interactable, c.open)
                << set << " " << c.modeUnlock.value_or("null");
            // The lock is found by position, so it must stay the first child of the set's button.
            EXPECT_EQ(fresh.Find(set)->child(0)->activeSelf(), !c.open) << "its lock";
        }
    }
}

} // namespace
