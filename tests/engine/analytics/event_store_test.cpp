// Analytics events kept in SQLite: bounded with the oldest dropped first, read back after an id, kept
// across runs, and a damaged file set aside rather than lost or fatal.
#include "engine/analytics/analytics.h"
#include "engine/analytics/event_store.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

// Each test works on a database inside a folder named after the process id, so test programs
// running side by side don't share a file. The folder goes away after every test, and each case
// starts without events.
class EventStore : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("event_store_" + std::to_string(getpid()));
    std::filesystem::path file = dir / "analytics.db";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        // The service holds its store beyond a single test, so it gives the store up before the
        // folder under it is deleted.
        engine::Analytics::UseStore(nullptr);
        std::filesystem::remove_all(dir);
    }
    // A failed open is reported without ending the test and comes back as null, since a fatal
    // gtest check can't be used in a function that returns a value.
    std::unique_ptr<engine::AnalyticsEventStore> open(std::size_t capacity,
                                                      std::string* warningOut = nullptr) {
        auto store = engine::AnalyticsEventStore::Open(file, capacity);
        EXPECT_TRUE(store.ok()) << store.error();
        if (!store) return nullptr;
        if (warningOut) *warningOut = store->warning;
        return std::move(store->value);
    }
};

TEST_F(EventStore, KeepsTheNewestEventsAndReadsOnFromTheLastIdSeen) {
    auto store = open(3);
    for (const char* name : {"a", "b", "c", "d", "e"})
        ASSERT_TRUE(store->Append(name).ok());
    EXPECT_EQ(store->count(), 3u);
    std::int64_t after = 0;
    // With room for three, appending "d" and "e" pushes out "a" and "b". Ids keep counting past
    // dropped events, so `after` moves to 5, not 3, and the next read returns only what was
    // appended since.
    EXPECT_EQ(*store->ReadAfter(after), (Names{"c", "d", "e"}));
    EXPECT_EQ(after, 5);
    EXPECT_EQ(*store->ReadAfter(after), Names{});
    ASSERT_TRUE(store->Append("Level_Start_Transport 0").ok());
    EXPECT_EQ(*store->ReadAfter(after), Names{"Level_Start_Transport 0"});
}

TEST_F(EventStore, EventsOutliveTheRunAndADamagedFileIsSetAside) {
    // The temporary store is closed at the end of this statement, so the next open has to find the
    // event on disk.
    ASSERT_TRUE(open(10)->Append("first run").ok());
    auto again = open(10);
    std::int64_t after = 0;
    EXPECT_EQ(*again->ReadAfter(after), Names{"first run"});
    // Closed before the file is overwritten, so no live connection is working on it.
    again.reset();

    // SQLite can replay pages from a leftover write-ahead log, so both side files go too and the
    // damage below is all that the next open sees.
    std::filesystem::remove(dir / "analytics.db-wal");
    std::filesystem::remove(dir / "analytics.db-shm");
    std::ofstream(file, std::ios::trunc) << std::string(4096, 'x');
    std::string warning;
    auto fresh = open(10, &warning);
    ASSERT_TRUE(fresh);
    EXPECT_NE(warning.find("is damaged"), std::string::npos) << warning;
    EXPECT_EQ(fresh->count(), 0u);
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        keptAside += entry.path().filename().string().starts_with("analytics.db.damaged-");
    EXPECT_EQ(keptAside, 1) << "the damaged file is kept for a look, not deleted";
}

TEST_F(EventStore, TheServiceWritesToTheStoreAndTheConsoleReadsThisRunsEventsFromIt) {
    // This event belongs to the file but not to this run: TakeRecent must skip it, while the full
    // read at the end counts it, 1 + 2 = 3.
    ASSERT_TRUE(open(10)->Append("an earlier run").ok());
    engine::Analytics::UseStore(open(10));
    engine::Analytics::LogEvent("Level_Start_Transport 4");
    engine::Analytics::LogEvent("Level_Complete_Transport 5");
    EXPECT_EQ(engine::Analytics::TakeRecent(),
              (Names{"Level_Start_Transport 4", "Level_Complete_Transport 5"}));
    EXPECT_EQ(engine::Analytics::TakeRecent(), Names{});
    engine::Analytics::UseStore(nullptr);
    std::int64_t after = 0;
    EXPECT_EQ(open(10)->ReadAfter(after)->size(), 3u);
}

} // namespace
