/*
 * Checks the rules that turn finished missions into stored progress, and the arithmetic that
 * splits missions into chapters and modes. Each progress test writes keys to an in-memory store,
 * calls a Progress function and reads the keys or the unlocked levels back, so nothing reaches the
 * disk. Game_Manager is a single shared instance: a test must set the fields it relies on, because
 * earlier tests leave their values behind. Missions are numbered from 0 in blocks of nine: Sports
 * 0 to 8, Limo 9 to 17, Bike 18 to 26 and Dog 27 to 35.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/registry.h"
#include "engine/prefs/preference_store.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"
#include "game/state/Progress.h"

namespace {

// One finished mission: the mode, number and keys before the call, and what must hold after it.
// Keys named in neither of the two lists after the call are not checked.
struct Row {
    const char* what;
    const char* modeBefore;
    int m; // missionNumber after the increment
    std::map<std::string, int> storedBefore;
    const char* modeAfter;
    std::map<std::string, int> storedAfter; // keys that must hold these values
    std::vector<std::string> absentAfter;
};

} // namespace

// The mode moves on only when the number reaches the first mission of the next block. In the first
// row 9 is past Sports, so Sports keeps 8, Limo is created with 9 and the mode becomes Limo. With
// 8 the mission still belongs to Sports and no Limo key may appear.
TEST(TransportProgress, RaisesTheModeKeyAndMovesTheModeOn) {
    const Row rows[] = {
        {"Sports 8 -> Limo 9", "Sports", 9, {{"Sports", 8}}, "Limo", {{"Sports", 8}, {"Limo", 9}}, {}},
        {"within Sports", "Sports", 4, {{"Sports", 3}}, "Sports", {{"Sports", 4}}, {"Limo"}},
        {"the last Sports level stays Sports", "Sports", 8, {{"Sports", 7}}, "Sports", {{"Sports", 8}}, {"Limo"}},
        {"the last Limo level stays Limo", "Limo", 17, {{"Limo", 16}}, "Limo", {{"Limo", 17}}, {"Bike"}},
        {"the last Bike level stays Bike", "Bike", 26, {{"Bike", 25}}, "Bike", {{"Bike", 26}}, {"Dog"}},
        {"Limo 17 -> Bike 18", "Limo", 18, {{"Limo", 17}}, "Bike", {{"Limo", 17}, {"Bike", 18}}, {}},
        {"Bike 26 -> Dog 27", "Bike", 27, {{"Bike", 26}}, "Dog", {{"Bike", 26}, {"Dog", 27}}, {}},
        {"a replay never lowers a key", "Limo", 12, {{"Limo", 15}}, "Limo", {{"Limo", 15}}, {}},
        {"the last mission changes nothing", "Dog", 36, {{"Dog", 35}}, "Dog", {{"Dog", 35}}, {}},
        {"Bike past the end changes nothing", "Bike", 36, {}, "Bike", {}, {"Bike", "Dog"}},
        {"an unknown mode changes nothing", "Truck", 5, {}, "Truck", {}, {"Sports", "Truck"}},
    };
    for (const Row& row : rows) {
        // A new store for each row keeps one row's keys out of the next, which the checks for
        // absent keys depend on.
        auto prefs = engine::PreferenceStore::OpenInMemory();
        for (const auto& [k, v] : row.storedBefore) prefs->SetInt(k, v);
        Game_Manager& game = *Game_Manager::Instance();
        game.gameMode = row.modeBefore;
        game.missionNumber = row.m;
        Progress::AfterTransportMission(game, *prefs);
        EXPECT_EQ(game.gameMode, row.modeAfter) << row.what;
        for (const auto& [k, v] : row.storedAfter) EXPECT_EQ(prefs->GetInt(k), v) << row.what << ": " << k;
        // HasKey tells a missing key from one that holds 0, which reading the number might not.
        for (const auto& k : row.absentAfter) EXPECT_FALSE(prefs->HasKey(k)) << row.what << ": " << k;
        EXPECT_EQ(game.missionNumber, row.m) << "the mission index is the caller's";
    }
}

TEST(TransportProgress, UnlockReadingFollowsTheKeys) {
    auto prefs = engine::PreferenceStore::OpenInMemory();
    EXPECT_TRUE(Progress::IsModePlayable("Sports", *prefs));
    // A mode after Sports opens when its own key exists, so an empty store leaves Limo shut.
    EXPECT_FALSE(Progress::IsModePlayable("Limo", *prefs));
    EXPECT_EQ(Progress::UnlockedLevelsOfMode("Sports", *prefs), 1) << "no key: the first level only";
    prefs->SetInt("Sports", 8);
    prefs->SetInt("Limo", 9);
    EXPECT_TRUE(Progress::IsModePlayable("Limo", *prefs));
    // The key holds the highest open mission, so the levels are that minus the mode's first
    // mission plus 1: 8 - 0 + 1 = 9 for Sports, and 9 - 9 + 1 = 1 for Limo.
    EXPECT_EQ(Progress::UnlockedLevelsOfMode("Sports", *prefs), 9);
    EXPECT_EQ(Progress::UnlockedLevelsOfMode("Limo", *prefs), 1);
    prefs->SetInt("Limo", 17);
    EXPECT_EQ(Progress::UnlockedLevelsOfMode("Limo", *prefs), 9) << "the last Limo level";
    // Limo standing at its last mission does not open Bike; only a Bike key does.
    EXPECT_FALSE(Progress::IsModePlayable("Bike", *prefs));
    EXPECT_FALSE(Progress::AllTransportMissionsUnlocked(*prefs));
    prefs->SetInt("Limo", 17);
    prefs->SetInt("Bike", 26);
    prefs->SetInt("Dog", 35);
    // All four keys now stand at the last mission of their block: 8, 17, 26 and 35.
    EXPECT_TRUE(Progress::AllTransportMissionsUnlocked(*prefs));
}

TEST(ParkingProgress, RaisesTheSetKeyAndCapsTheUnlockedLevels) {
    auto prefs = engine::PreferenceStore::OpenInMemory();
    // The flag picks the key, true for classicLevels and false for cityLevels. The level counts
    // from 0 and the key gets the next one, so finishing level 0 stores 1.
    Progress::AfterParkingLevel(true, 0, *prefs);
    EXPECT_EQ(prefs->GetInt("classicLevels"), 1);
    EXPECT_FALSE(prefs->HasKey("cityLevels"));
    Progress::AfterParkingLevel(true, 0, *prefs); // a replay
    EXPECT_EQ(prefs->GetInt("classicLevels"), 1);
    Progress::AfterParkingLevel(false, 9, *prefs);
    EXPECT_EQ(prefs->GetInt("cityLevels"), 10);
    // Finishing level 9 stores 10, but levels run from 0 to 9, so the reading is capped while the
    // key keeps its 10.
    EXPECT_EQ(Progress::HighestUnlockedParkingLevel(false, *prefs), 9) << "ten levels and no more";
    prefs->SetInt("classicLevels", 9);
    EXPECT_EQ(Progress::HighestUnlockedParkingLevel(true, *prefs), 9);
}

TEST(MissionNumbers, ChaptersLevelsAndModes) {
    struct Case {
        int mission, chapter, level;
        const char* mode;
    } cases[] = {{0, 1, 1, "Sports"}, {8, 1, 9, "Sports"}, {9, 2, 1, "Limo"},
                 {17, 2, 9, "Limo"},  {18, 3, 1, "Bike"},  {26, 3, 9, "Bike"},
                 {27, 4, 1, "Dog"},   {35, 4, 9, "Dog"}};
    for (const Case& c : cases) {
        // Chapter and level are the quotient and remainder by nine, each plus 1. Mission 26 gives
        // 26 / 9 = 2 and remainder 8, so chapter 3, level 9.
        EXPECT_EQ(MissionNumbering::ChapterShown(c.mission), c.chapter) << c.mission;
        EXPECT_EQ(MissionNumbering::LevelShown(c.mission), c.level) << c.mission;
        EXPECT_EQ(MissionNumbering::ModeOf(c.mission), c.mode) << c.mission;
        // The table holds just the first and last mission of each mode, so a level of 1 selects
        // the first-mission lookup and any other level the last.
        const int edge =
            c.level == 1 ? MissionNumbering::FirstMissionOf(c.mode) : MissionNumbering::LastMissionOf(c.mode);
        EXPECT_EQ(edge, c.mission) << "the " << (c.level == 1 ? "first" : "last") << " mission of " << c.mode;
    }
    // One past the final mission belongs to no mode and yields an empty name, as an unknown mode
    // yields -1 below.
    EXPECT_EQ(MissionNumbering::ModeOf(36), "");
    EXPECT_EQ(MissionNumbering::FirstMissionOf("Dog"), 27);
    EXPECT_EQ(MissionNumbering::FirstMissionOf("Truck"), -1);
    EXPECT_EQ(MissionNumbering::LastMissionOf("Truck"), -1);
}

TEST(GameManager, ResetClearsOnlyTheMissionFlags) {
    Game_Manager& game = *Game_Manager::Instance();
    EXPECT_EQ(&game, Game_Manager::Instance());
    game.isTrailerAttach = game.isMissionDone = true;
    // These four values must survive Reset, so they are set to something recognisable first.
    game.missionNumber = 12;
    game.gameMode = "Limo";
    game.vehicle_number = 3;
    game.mission_reward = 700;
    game.Reset();
    EXPECT_FALSE(game.isTrailerAttach);
    EXPECT_FALSE(game.isMissionDone);
    EXPECT_EQ(game.missionNumber, 12);
    EXPECT_EQ(game.gameMode, "Limo");
    EXPECT_EQ(game.vehicle_number, 3);
    EXPECT_EQ(game.mission_reward, 700);
    // An assertion and not an expectation, because the next line follows the pointer.
    ASSERT_NE(engine::Registry::Find("Game_Manager"), nullptr);
    EXPECT_NE(engine::Registry::Find("Game_Manager")->findField("end_mission_time"), nullptr);
}
