#include "tests/engine/prefs/store_folder.h"

#include <chrono>
#include <thread>

namespace towline_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class StoreDurability : public StoreFolder {};

TEST_F(StoreDurability, CheckpointFoldsTheLogIntoTheMainFile) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("money", 1500);
    store->SetString("name", "Ada");

    store->Checkpoint();

    EXPECT_EQ(fs::file_size(dir_ / "prefs.db-wal"), 0u);
    const fs::path copy = dir_ / "copy";
    fs::create_directory(copy);
    fs::copy_file(dir_ / "prefs.db", copy / "prefs.db"); // without the log
    auto fromMainFile = OpenStoreIn(copy);
    ASSERT_NE(fromMainFile, nullptr);
    EXPECT_EQ(fromMainFile->GetInt("money"), 1500);
    EXPECT_EQ(fromMainFile->GetString("name"), "Ada");
}

bool MainFileHolds(const fs::path& dir, std::string_view key, int value) {
    const fs::path copy = dir / "main-file-only";
    fs::remove_all(copy);
    fs::create_directory(copy);
    fs::copy_file(dir / "prefs.db", copy / "prefs.db");
    const auto store = engine::PreferenceStore::Open(copy);
    return store && (*store)->GetInt(key) == value;
}

// A long log is folded into the main file without waiting for the next scene load, and once it is, the
// log is reused from its start instead of growing.
TEST_F(StoreDurability, LongLogIsCheckpointedInTheBackgroundAndStopsGrowing) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    constexpr int kWrites = 1500; // past the 1000-page threshold
    for (int i = 1; i <= kWrites; ++i) {
        store->SetInt("cars" + std::to_string(i % 10), i);
    }

    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!MainFileHolds(dir_, "cars0", kWrites) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(MainFileHolds(dir_, "cars0", kWrites)) << "no background checkpoint within 20 s";
    // The checkpoint marks the log as folded only after syncing the main file, a moment after its pages
    // become visible there; from then on the next write starts the log over instead of growing it.
    const auto logGrows = [&] {
        const auto before = fs::file_size(dir_ / "prefs.db-wal");
        store->SetInt("money", 0);
        return fs::file_size(dir_ / "prefs.db-wal") > before;
    };
    while (logGrows() && std::chrono::steady_clock::now() < deadline) {
    }
    ASSERT_FALSE(logGrows()) << "the log was not folded within 20 s";

    const auto logSize = fs::file_size(dir_ / "prefs.db-wal");
    for (int i = 1; i <= kWrites / 2; ++i) {
        store->SetInt("money", i);
    }
    EXPECT_EQ(fs::file_size(dir_ / "prefs.db-wal"), logSize);
}

} // namespace
} // namespace towline_test
