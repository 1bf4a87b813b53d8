// The strip that tells the player about their saved progress: a restore from a backup, once, in the
// menu; saves the disk refuses, in the menu and the HUDs, until saving works again.
#include "engine/prefs/preference_store.h"
#include "tests/game/menus/menu_world.h"
#include "tests/support/faulty_disk.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using towline_test::FaultyDisk;

struct SaveNotices : ::testing::Test, MenuWorld {
    fs::path dir;

    void SetUp() override {
        FaultyDisk::Install();
        std::string pattern = (fs::temp_directory_path() / "towline-notice-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        FaultyDisk::Heal();
        world.setPrefs(nullptr);
        prefs.reset();
        fs::remove_all(dir);
    }

    // Plays on a store in `dir` from now on.
    void UseStoreOnDisk() {
        world.setPrefs(nullptr);
        prefs.reset(); // it holds the folder's lock
        auto opened = engine::PreferenceStore::Open(dir);
        ASSERT_TRUE(opened.ok()) << opened.error();
        prefs = std::move(*opened);
        world.setPrefs(prefs.get());
    }

    bool NoticeShown() { return Active("SaveNotice"); }
    std::string Notice() { return TextOf(Find("SaveNotice")->FindChild("Text")); }
};

TEST_F(SaveNotices, ARestoreIsToldOnceInTheMenuWithTheBackupsDay) {
    UseStoreOnDisk();
    prefs->SetInt("1st_time", 1);
    prefs->SetInt("Earning", 4200);
    UseStoreOnDisk(); // the start that backs it up
    prefs.reset();
    fs::resize_file(dir / "prefs.db", 0);
    UseStoreOnDisk();

    Load("garage_scene");
    ASSERT_TRUE(NoticeShown());
    const std::string today = [] {
        char day[16];
        const std::time_t now = std::time(nullptr);
        std::strftime(day, sizeof day, "%Y-%m-%d", std::localtime(&now));
        return std::string(day);
    }();
    EXPECT_EQ(Notice().rfind("Your progress was restored from a backup made on " + today, 0), 0u) << Notice();
    EXPECT_EQ(TextOf("EarningText"), "4200$");

    Load("garage_scene");
    EXPECT_FALSE(NoticeShown()) << "told once";
}

TEST_F(SaveNotices, RefusedSavesAreShownInTheMenuAndTheHudUntilSavingWorks) {
    UseStoreOnDisk();
    Load("garage_scene");
    EXPECT_FALSE(NoticeShown());

    FaultyDisk::MakeFull();
    prefs->SetInt("Earning", 150); // a reward while the disk is full
    Frames(1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), "Progress cannot be saved: disk full");
    EXPECT_EQ(TextOf("EarningText"), "100$") << "the menu shows what it read when it opened";
    Load("garage_scene");
    EXPECT_EQ(TextOf("EarningText"), "150$") << "the value waits in memory";

    Load("ParkingScene");
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), "Progress cannot be saved: disk full");

    FaultyDisk::Heal();
    ASSERT_TRUE(prefs->SaveWaitingWrites(20s));
    Frames(1);
    EXPECT_FALSE(NoticeShown());
}

} // namespace
