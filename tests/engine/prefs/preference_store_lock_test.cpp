#include "tests/engine/prefs/store_folder.h"
#include "tests/support/child_process.h"

#include <chrono>

namespace towline_test {
namespace {

using namespace std::chrono_literals;

class StoreLock : public StoreFolder {};

TEST_F(StoreLock, OpenFailsClearlyWhileAnotherProcessHasTheStore) {
    std::string error;
    auto writer = ChildProcess::Spawn({TOWLINE_PREFS_KILL_WRITER, dir_.string()}, error);
    ASSERT_NE(writer, nullptr) << error;
    ASSERT_TRUE(writer->WaitForLine("money 1", 30s));

    EXPECT_EQ(engine::PreferenceStore::Open(dir_, error), nullptr);
    EXPECT_TRUE(Contains(error, "in use by another running copy of the game"));
    EXPECT_TRUE(Contains(error, dir_.string()));

    writer->KillAndReap();
    auto store = OpenStore(); // the lock died with its process
    ASSERT_NE(store, nullptr);
    EXPECT_GE(store->GetInt("money"), 1);
}

TEST_F(StoreLock, OpenFailsUntilTheStoreInThisProcessCloses) {
    auto first = OpenStore();
    ASSERT_NE(first, nullptr);

    std::string error;
    EXPECT_EQ(engine::PreferenceStore::Open(dir_, error), nullptr);
    EXPECT_TRUE(Contains(error, "in use by another running copy of the game"));

    first.reset();
    EXPECT_NE(OpenStore(), nullptr);
}

} // namespace
} // namespace towline_test
