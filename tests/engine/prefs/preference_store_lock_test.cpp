/*
 * Checks that a preference folder has one holder at a time: a second open is refused with a clear
 * error until the holder is killed or closed.
 */
#include "tests/engine/prefs/store_folder.h"
#include "tests/support/child_process.h"

#include <chrono>

namespace towline_test {
namespace {

using namespace std::chrono_literals;

class StoreLock : public StoreFolder {};

TEST_F(StoreLock, OpenFailsClearlyWhileAnotherProcessHasTheStore) {
    auto spawned = ChildProcess::Spawn({TOWLINE_PREFS_KILL_WRITER, dir_.string()});
    ASSERT_TRUE(spawned.ok()) << spawned.error();
    auto writer = std::move(*spawned);
    // The printed line shows that the child holds the store; without this wait, the open below
    // could get there first.
    ASSERT_TRUE(writer->WaitForLine("money 1", 30s));

    const auto refused = engine::PreferenceStore::Open(dir_);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(Contains(refused.error(), "in use by another running copy of the game"));
    EXPECT_TRUE(Contains(refused.error(), dir_.string()));

    writer->KillAndReap();
    auto store = OpenStore(); // the lock died with its process
    ASSERT_NE(store, nullptr);
    // At least 1, since the writer may have saved higher values before it was killed.
    EXPECT_GE(store->GetInt("money"), 1);
}

TEST_F(StoreLock, OpenFailsUntilTheStoreInThisProcessCloses) {
    auto first = OpenStore();
    ASSERT_NE(first, nullptr);

    const auto refused = engine::PreferenceStore::Open(dir_);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(Contains(refused.error(), "in use by another running copy of the game"));

    first.reset();
    EXPECT_NE(OpenStore(), nullptr);
}

} // namespace
} // namespace towline_test
