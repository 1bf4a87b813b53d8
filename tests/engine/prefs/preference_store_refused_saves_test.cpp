/*
 * Runs a store against a disk that refuses writes and checks that nothing the player did is lost.
 * Each case saves some progress, makes the disk fail before or after the store is reopened, and
 * plays on. The values must read back at once from the running store, and again from a reopened
 * one after the disk heals. The simulated disk state outlives a single store object, so each test
 * heals it before expecting a save to land.
 */
#include "tests/engine/prefs/store_folder.h"
#include "tests/support/faulty_disk.h"

#include <chrono>
#include <functional>
#include <thread>

namespace towline_test {
namespace {

using namespace std::chrono_literals;

// How the disk refuses: when it starts to, against a store that already holds progress.
struct Refusal {
    const char* name;
    std::function<void()> fail;
    bool beforeOpen; // a file already read-only when the game starts; a disk that fills up during play
    engine::SaveProblem expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in failure messages
// instead of raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedSaves : public StoreFolder, public ::testing::WithParamInterface<Refusal> {
  protected:
    void SetUp() override {
        FaultyDisk::Install();
        StoreFolder::SetUp();
    }

    void TearDown() override {
        // Heals before the base teardown so that a refusal does not carry over into cleanup or the
        // next test.
        FaultyDisk::Heal();
        StoreFolder::TearDown();
    }

    // Money 100, a name and a car, saved while the disk still takes writes.
    std::unique_ptr<engine::PreferenceStore> OpenWithProgress() {
        {
            auto store = OpenStore();
            store->SetInt("money", 100);
            store->SetString("name", "Ada");
            store->SetInt("cars1", 1);
        }
        // The first store has closed by now, so its three values were written before any refusal
        // starts.
        if (GetParam().beforeOpen) GetParam().fail();
        auto store = OpenStore();
        if (!GetParam().beforeOpen) GetParam().fail();
        return store;
    }

    // Writes that only come out right if saved in the order they were made.
    static void PlayOn(engine::PreferenceStore& store) {
        // Money is written twice on purpose: replayed in reverse, it would end at 200 instead of
        // 300.
        store.SetInt("money", 200);
        store.SetString("name", "Bo");
        store.SetInt("money", 300);
        store.SetInt("cars9", 9);
    }

    static void ExpectPlayedOn(const engine::PreferenceStore& store) {
        EXPECT_EQ(store.GetInt("money"), 300);
        EXPECT_EQ(store.GetString("name"), "Bo");
        EXPECT_EQ(store.GetInt("cars9"), 9);
        EXPECT_EQ(store.GetInt("cars1"), 1);
    }

    std::unique_ptr<engine::PreferenceStore> ReopenHealed() {
        FaultyDisk::Heal();
        return OpenStore();
    }
};

TEST_P(RefusedSaves, AreKeptReadBackAndSavedInOrderOnceTheDiskAllows) {
    auto store = OpenWithProgress();
    ASSERT_NE(store, nullptr);

    PlayOn(*store);

    ExpectPlayedOn(*store);
    EXPECT_EQ(store->currentSaveProblem(), GetParam().expected);
    ASSERT_EQ(Errors().size(), 1u) << "one line when saving starts to fail, not one per write";
    EXPECT_TRUE(Contains(Errors()[0], "kept and saved once the disk allows"));

    FaultyDisk::Heal();
    // Nothing is written while this loop waits, so the problem can clear only if the store retries
    // by itself.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (store->currentSaveProblem() != engine::SaveProblem::none &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(store->currentSaveProblem(), engine::SaveProblem::none) << "not retried within 20 s";
    store->SetInt("afterwards", 1);
    ExpectPlayedOn(*store);
    store.reset();

    store = ReopenHealed();
    ASSERT_NE(store, nullptr);
    ExpectPlayedOn(*store);
    EXPECT_EQ(store->GetInt("afterwards"), 1);
    // Still the one line from the start of the failure: neither the recovery nor the reopening
    // logged another error.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_P(RefusedSaves, StillWaitingWhenTheGameClosesAreSavedIfTheDiskAllowsByThen) {
    auto store = OpenWithProgress();
    ASSERT_NE(store, nullptr);
    PlayOn(*store);
    // Its place in line matters: replayed last it would wipe the 5, and replayed first it would
    // let name come back as Bo.
    store->DeleteAll(); // the console's clear waits in line as well
    store->SetInt("money", 5);
    EXPECT_FALSE(store->HasKey("cars1"));

    FaultyDisk::Heal();
    // Closing straight after healing leaves the waiting writes to be saved by the retry or by the
    // close itself.
    store.reset();

    store = ReopenHealed();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money"), 5);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_FALSE(store->HasKey("cars1"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedSaves,
                         ::testing::Values(Refusal{"DiskFillsUpDuringPlay", FaultyDisk::MakeFull, false,
                                                   engine::SaveProblem::diskFull},
                                           Refusal{"StoreReadOnlyAtStart", FaultyDisk::MakeStoreReadOnly,
                                                   true, engine::SaveProblem::readOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace towline_test
