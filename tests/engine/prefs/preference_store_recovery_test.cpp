#include "engine/prefs/sqlite_database.h"
#include "tests/engine/prefs/store_folder.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace towline_test {
namespace {

namespace fs = std::filesystem;

constexpr int kCarCount = 300; // enough rows for the table to span several pages

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void OverwriteWithGarbage(const fs::path& file, std::size_t offset, std::size_t count) {
    std::mt19937 random(static_cast<unsigned>(offset + count));
    std::string garbage(count, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

std::vector<fs::path> DamagedFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.damaged-")) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

::testing::AssertionResult IsTimestampedDamagedName(const fs::path& file, const std::string& suffix) {
    static const std::regex pattern(R"(prefs\.damaged-\d{8}-\d{6}\.db)");
    const std::string name = file.filename().string();
    if (name.ends_with(suffix) && std::regex_match(name.substr(0, name.size() - suffix.size()), pattern)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << name << " is not prefs.damaged-YYYYMMDD-HHMMSS.db" << suffix;
}

class StoreRecovery : public StoreFolder {
  protected:
    fs::path Database() const { return dir_ / "prefs.db"; }
    fs::path Backup() const { return dir_ / "prefs.backup.db"; }

    // Saves the cars and 1500 money, then reopens once so that the backup holds them, and spends the
    // money after that backup was taken; `whileOpen` runs before that second session closes.
    void SaveProgressThenSpendAfterBackup(const std::function<void()>& whileOpen = {}) {
        {
            auto store = OpenStore();
            ASSERT_NE(store, nullptr);
            for (int i = 0; i < kCarCount; ++i) {
                store->SetInt("cars" + std::to_string(i), i);
            }
            store->SetInt("money", 1500);
        }
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("money", 9999);
        if (whileOpen) whileOpen();
    }

    void ExpectProgressFromBackup(const engine::PreferenceStore& store) {
        EXPECT_EQ(store.GetInt("money"), 1500);
        for (int i = 0; i < kCarCount; ++i) {
            ASSERT_EQ(store.GetInt("cars" + std::to_string(i), -1), i);
        }
    }

    // The player is told once, with the day the backup was made (the test's own day).
    void ExpectRestoreNoticeOnce(engine::PreferenceStore& store) {
        const auto madeAt = store.TakeRestoreNotice();
        ASSERT_TRUE(madeAt.has_value());
        EXPECT_LT(std::abs(std::difftime(std::time(nullptr), *madeAt)), 600.0);
        EXPECT_FALSE(store.TakeRestoreNotice().has_value());
    }

    // After recovery the store must be sound: a write survives a restart that reports nothing new.
    void ExpectCleanRestartAfterRecovery(std::unique_ptr<engine::PreferenceStore> store) {
        const auto errorsSoFar = Errors();
        store->SetInt("afterRecovery", 1);
        store.reset();
        store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("afterRecovery"), 1);
        EXPECT_EQ(Errors(), errorsSoFar);
    }
};

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public StoreRecovery, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsRestoredFromBackupAndKeptAside) {
    SaveProgressThenSpendAfterBackup();
    ASSERT_FALSE(HasFatalFailure());
    GetParam().apply(Database());
    const std::string damagedBytes = ReadFile(Database());

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    ExpectProgressFromBackup(*store); // the write after the last good open is lost with the damaged file
    const auto damaged = DamagedFiles(dir_);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(IsTimestampedDamagedName(damaged[0], ""));
    EXPECT_EQ(ReadFile(damaged[0]), damagedBytes);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Contains(Errors()[0], damaged[0].string()));
    EXPECT_TRUE(Contains(Errors()[0], Backup().string()));
    ExpectRestoreNoticeOnce(*store);
    ExpectCleanRestartAfterRecovery(std::move(store));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    ::testing::Values(
        Damage{"HeaderOverwritten", [](const fs::path& db) { OverwriteWithGarbage(db, 0, 100); }},
        Damage{"WholeFileOverwritten",
               [](const fs::path& db) { OverwriteWithGarbage(db, 0, fs::file_size(db)); }},
        Damage{"TablePageOverwritten", [](const fs::path& db) { OverwriteWithGarbage(db, 4096, 4096); }},
        Damage{"TruncatedToFirstPage", [](const fs::path& db) { fs::resize_file(db, 4096); }},
        Damage{"EmptiedToZeroBytes", [](const fs::path& db) { fs::resize_file(db, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A store that crashed with writes still in its log: the log belongs to the damaged file, goes aside with
// it, and must not be replayed into the restored store.
TEST_F(StoreRecovery, DamagedStoreIsSetAsideWithItsLog) {
    const fs::path crashed = dir_ / "crashed";
    fs::create_directory(crashed);
    SaveProgressThenSpendAfterBackup([&] {
        // The spending is still in the log: a snapshot now is what a crash would leave behind.
        fs::copy_file(Database(), crashed / "prefs.db");
        fs::copy_file(dir_ / "prefs.db-wal", crashed / "prefs.db-wal");
    });
    ASSERT_FALSE(HasFatalFailure());
    fs::copy_file(crashed / "prefs.db", Database(), fs::copy_options::overwrite_existing);
    fs::copy_file(crashed / "prefs.db-wal", dir_ / "prefs.db-wal", fs::copy_options::overwrite_existing);
    OverwriteWithGarbage(Database(), 0, 100);

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    ExpectProgressFromBackup(*store);
    const auto damaged = DamagedFiles(dir_);
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_TRUE(IsTimestampedDamagedName(damaged[0], ""));
    EXPECT_TRUE(IsTimestampedDamagedName(damaged[1], "-wal"));
    EXPECT_EQ(ReadFile(damaged[1]), ReadFile(crashed / "prefs.db-wal"));
}

// Only a crash while a damaged store was being replaced, or a deleted file, leaves the backup without its
// store; the backup is the player's progress then, and must not be replaced by an empty store's.
struct MissingStore {
    const char* name;
    bool leaveLog; // a -wal left behind by the crash
};

void PrintTo(const MissingStore& c, std::ostream* os) { *os << c.name; }

class MissingStoreWithBackup : public StoreRecovery, public ::testing::WithParamInterface<MissingStore> {};

TEST_P(MissingStoreWithBackup, IsRestoredFromTheBackup) {
    const fs::path crashed = dir_ / "crashed";
    fs::create_directory(crashed);
    SaveProgressThenSpendAfterBackup([&] { fs::copy_file(dir_ / "prefs.db-wal", crashed / "prefs.db-wal"); });
    ASSERT_FALSE(HasFatalFailure());
    fs::remove(Database());
    if (GetParam().leaveLog) fs::copy_file(crashed / "prefs.db-wal", dir_ / "prefs.db-wal");

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    ExpectProgressFromBackup(*store);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Contains(Errors()[0], "missing"));
    EXPECT_TRUE(Contains(Errors()[0], Backup().string()));
    const auto setAside = DamagedFiles(dir_);
    if (GetParam().leaveLog) {
        ASSERT_EQ(setAside.size(), 1u);
        EXPECT_TRUE(IsTimestampedDamagedName(setAside[0], "-wal"));
    } else {
        EXPECT_EQ(setAside.size(), 0u);
    }
    ExpectCleanRestartAfterRecovery(std::move(store));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissingStoreWithBackup,
                         ::testing::Values(MissingStore{"Deleted", false},
                                           MissingStore{"LogLeftBehind", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MissingBackup {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

void PrintTo(const MissingBackup& c, std::ostream* os) { *os << c.name; }

class DamagedStoreWithoutBackup : public StoreRecovery,
                                  public ::testing::WithParamInterface<MissingBackup> {};

TEST_P(DamagedStoreWithoutBackup, IsKeptAsideAndAFreshStoreStarts) {
    SaveProgressThenSpendAfterBackup();
    ASSERT_FALSE(HasFatalFailure());
    GetParam().apply(Backup());
    OverwriteWithGarbage(Database(), 0, 100);
    const std::string damagedBytes = ReadFile(Database());

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_FALSE(store->HasKey("cars1"));
    const auto damaged = DamagedFiles(dir_);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadFile(damaged[0]), damagedBytes);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Contains(Errors()[0], damaged[0].string()));
    EXPECT_TRUE(Contains(Errors()[0], "no usable backup"));
    EXPECT_TRUE(Contains(Errors()[0], "fresh"));
    EXPECT_FALSE(store->TakeRestoreNotice().has_value());
    ExpectCleanRestartAfterRecovery(std::move(store));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreWithoutBackup,
    ::testing::Values(MissingBackup{"NoBackupFile", [](const fs::path& backup) { fs::remove(backup); }},
                      MissingBackup{"BackupDamagedToo",
                                    [](const fs::path& backup) { OverwriteWithGarbage(backup, 0, 100); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts that would once have put an empty store over the player's backup.
TEST_F(StoreRecovery, ABackupIsNeverReplacedByAStoreWithoutValues) {
    SaveProgressThenSpendAfterBackup();
    ASSERT_FALSE(HasFatalFailure());
    {
        auto store = OpenStore(); // backs up the 9999 money
        ASSERT_NE(store, nullptr);
        store->DeleteAll();
    }
    auto cleared = OpenStore(); // a start with a store that holds nothing
    ASSERT_NE(cleared, nullptr);
    cleared.reset();
    fs::resize_file(Database(), 0);

    auto store = OpenStore(); // and one whose file came back empty
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money"), 9999);
    EXPECT_EQ(store->GetInt("cars299", -1), 299);
    store.reset();
    fs::remove(Database());
    store = OpenStore(); // the start after that restores the same from the backup it kept
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("cars7", -1), 7);
}

TEST_F(StoreRecovery, APreviousBackupServesWhenTheNewestIsDamaged) {
    SaveProgressThenSpendAfterBackup(); // the newest backup holds 1500 money
    ASSERT_FALSE(HasFatalFailure());
    OpenStore().reset(); // the newest now holds 9999, the previous one 1500
    ASSERT_TRUE(fs::exists(dir_ / "prefs.backup.previous.db"));
    OverwriteWithGarbage(Backup(), 0, 100);
    OverwriteWithGarbage(Database(), 0, 100);

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    ExpectProgressFromBackup(*store);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Contains(Errors()[0], "prefs.backup.previous.db"));
    ExpectRestoreNoticeOnce(*store);
    // The damaged newest backup never pushes the good one out.
    store.reset();
    OverwriteWithGarbage(Database(), 0, 100);
    store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money"), 1500);
}

// A window run takes its backup after the first frame, on a thread of its own, while the game goes on
// writing; the copy is a complete store all the same.
TEST_F(StoreRecovery, ABackupTakenLaterIsCopiedWhileWritesGoOn) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < kCarCount; ++i) {
            store->SetInt("cars" + std::to_string(i), i);
        }
        store->SetInt("money", 1500);
    }
    fs::remove(Backup());
    auto opened = engine::PreferenceStore::Open(dir_, engine::PreferenceStore::BackupTiming::later);
    ASSERT_TRUE(opened.ok()) << opened.error();
    std::unique_ptr<engine::PreferenceStore> store = std::move(*opened);
    EXPECT_FALSE(fs::exists(Backup()));

    store->RefreshBackup();
    for (int money = 1501; money <= 1600; ++money) {
        store->SetInt("money", money);
    }
    store->RefreshBackup(); // once only
    store.reset();          // waits for the copy
    OverwriteWithGarbage(Database(), 0, 100);
    store = OpenStore();

    ASSERT_NE(store, nullptr);
    for (int i = 0; i < kCarCount; ++i) {
        ASSERT_EQ(store->GetInt("cars" + std::to_string(i), -1), i);
    }
    EXPECT_GE(store->GetInt("money"), 1500);
    EXPECT_LE(store->GetInt("money"), 1600);
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

// What prefs.db itself holds for `key`, without its write-ahead log: the value a checkpoint has
// folded in, read from a copy of the file alone.
std::optional<std::string> MainFileValue(const fs::path& database, const std::string& key) {
    const fs::path alone = database.parent_path() / "alone";
    fs::create_directories(alone);
    fs::copy_file(database, alone / "prefs.db", fs::copy_options::overwrite_existing);
    fs::remove(alone / "prefs.db-wal");
    fs::remove(alone / "prefs.db-shm");
    engine::Result<engine::prefs::SqliteDatabase> copy =
        engine::prefs::SqliteDatabase::Open(alone / "prefs.db", SQLITE_OPEN_READWRITE);
    if (!copy) return std::nullopt;
    const std::string query = "SELECT value FROM prefs WHERE key = '" + key + "'";
    engine::Result<std::string> value = copy->QueryText(query.c_str());
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// A window run leaves its process to end without folding its log into the file; the next run's
// backup, after its first frame, is followed by a checkpoint, so the file alone soon holds it all.
TEST_F(StoreRecovery, TheLogAnEarlierRunLeftIsFoldedInAfterTheLaterBackup) {
    const pid_t child = ::fork();
    if (child == 0) {
        auto store = engine::PreferenceStore::Open(dir_);
        if (!store) std::_Exit(1);
        (*store)->SetInt("money", 1500);
        (*store)->FinishBeforeExit();
        std::_Exit(0); // as the window run ends
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(dir_ / "prefs.db-wal"));
    EXPECT_NE(MainFileValue(Database(), "money"), "1500");

    auto opened = engine::PreferenceStore::Open(dir_, engine::PreferenceStore::BackupTiming::later);
    ASSERT_TRUE(opened.ok()) << opened.error();
    std::unique_ptr<engine::PreferenceStore> store = std::move(*opened);
    EXPECT_NE(MainFileValue(Database(), "money"), "1500"); // opening leaves the log as it is
    store->RefreshBackup();
    for (int tries = 0; tries < 1000 && MainFileValue(Database(), "money") != "1500"; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(MainFileValue(Database(), "money"), "1500");
    EXPECT_EQ(store->GetInt("money"), 1500);
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

// A start killed while it created the player's first store leaves no file at all, never an empty one.
TEST_F(StoreRecovery, AFirstStartLeavesACompleteStoreOrNone) {
    std::ofstream(dir_ / "prefs.db.partial") << ""; // what a start killed inside the creation leaves
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.partial"));
    EXPECT_GT(fs::file_size(Database()), 0u);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Problems that are not damage must fail the open with a clear error and leave every file where it is.
struct OpenProblem {
    const char* name;
    std::function<fs::path(const fs::path& dir)> arrange; // returns the data folder to open
    const char* errorMentions;
};

void PrintTo(const OpenProblem& c, std::ostream* os) { *os << c.name; }

class UnopenableStore : public StoreFolder, public ::testing::WithParamInterface<OpenProblem> {};

TEST_P(UnopenableStore, FailsWithOneClearLineAndMovesNothing) {
    const fs::path dataDir = GetParam().arrange(dir_);
    std::vector<fs::path> before;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        before.push_back(entry.path());
    }

    const auto store = engine::PreferenceStore::Open(dataDir);
    const std::string& error = store.error();

    EXPECT_FALSE(store.ok());
    EXPECT_TRUE(Contains(error, (dir_ / GetParam().errorMentions).string()));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    std::vector<fs::path> after;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        if (entry.path().filename() != "prefs.lock") after.push_back(entry.path());
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Problems, UnopenableStore,
                         ::testing::Values(OpenProblem{"DataFolderIsAFile",
                                                       [](const fs::path& dir) {
                                                           std::ofstream(dir / "save") << "not a folder";
                                                           return dir / "save";
                                                       },
                                                       "save"},
                                           OpenProblem{"DatabaseIsAFolder",
                                                       [](const fs::path& dir) {
                                                           fs::create_directory(dir / "prefs.db");
                                                           return dir;
                                                       },
                                                       "prefs.db"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace towline_test
