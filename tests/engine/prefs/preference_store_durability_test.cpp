#include "tests/engine/prefs/helper/kill_writer_keys.h"
#include "tests/engine/prefs/store_folder.h"
#include "tests/engine/prefs/writer_process.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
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
    std::string error;
    const auto store = engine::PreferenceStore::Open(copy, error);
    return store && store->GetInt(key) == value;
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
    // become visible there.
    std::this_thread::sleep_for(300ms);

    const auto logSize = fs::file_size(dir_ / "prefs.db-wal");
    for (int i = 1; i <= kWrites / 2; ++i) {
        store->SetInt("money", i);
    }
    EXPECT_EQ(fs::file_size(dir_ / "prefs.db-wal"), logSize);
}

// Highest value acknowledged so far for each key the writer increments.
using Acknowledged = std::map<std::string, int, std::less<>>;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void RecordAcknowledgements(const std::vector<std::string>& lines, Acknowledged& acknowledged) {
    for (const std::string& line : lines) {
        if (line == "started" || line == "ready") continue;
        const std::size_t space = line.find(' ');
        const auto value = space == std::string::npos ? std::nullopt : ParseInt(line.substr(space + 1));
        ASSERT_TRUE(value) << "unexpected line from the writer: " << line;
        int& highest = acknowledged[line.substr(0, space)];
        ASSERT_GT(*value, highest) << "acknowledged out of order: " << line;
        highest = *value;
    }
}

// Every key's counter is the last acknowledged value, or one more if the writer died after committing
// and before acknowledging. What the restart saw is the value the next writer builds on.
void ExpectStoreHoldsAndAdvance(const engine::PreferenceStore& store, Acknowledged& acknowledged) {
    auto expectCounter = [&](std::string_view key, int stored) {
        int& highest = acknowledged.try_emplace(std::string(key), 0).first->second;
        EXPECT_TRUE(stored == highest || stored == highest + 1)
            << key << " holds " << stored << " but " << highest << " was acknowledged";
        highest = stored;
    };
    for (const std::string_view key : kKillWriterIntKeys) {
        expectCounter(key, store.GetInt(key));
    }
    const auto text = store.GetString(kKillWriterStringKey);
    expectCounter(kKillWriterStringKey, text ? ParseInt(*text).value_or(-1) : 0);
}

TEST_F(StoreDurability, EveryAcknowledgedWriteSurvivesSigkill) {
    constexpr int kRounds = 320;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Most kills land among the writes; every fourth may land while the store opens, checks and backs up.
    std::uniform_int_distribution<int> afterReadyUs(0, 5000);
    std::uniform_int_distribution<int> afterStartUs(0, 12000);

    Acknowledged acknowledged;
    int killedWhileOpening = 0;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string error;
        auto writer = WriterProcess::Spawn(dir_, error);
        ASSERT_NE(writer, nullptr) << error;
        const bool duringOpen = round % 4 == 0;
        ASSERT_TRUE(writer->WaitForLine(duringOpen ? "started" : "ready", 30s)) << "the writer did not start";
        writer->CollectFor(
            std::chrono::microseconds(duringOpen ? afterStartUs(random) : afterReadyUs(random)));

        const int status = writer->KillAndReap();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status << " (see its stderr)";
        const auto& lines = writer->Lines();
        killedWhileOpening += std::find(lines.begin(), lines.end(), "ready") == lines.end();
        RecordAcknowledgements(lines, acknowledged);

        auto store = OpenStore(); // the restart after the crash
        ASSERT_NE(store, nullptr);
        ExpectStoreHoldsAndAdvance(*store, acknowledged);
        EXPECT_EQ(Errors(), std::vector<std::string>{}) << "the store was reported damaged";
    }
    int writes = 0;
    for (const auto& [key, value] : acknowledged) {
        writes += value;
    }
    RecordProperty("kills_while_opening", killedWhileOpening);
    RecordProperty("acknowledged_writes", writes);
    EXPECT_GT(writes, kRounds) << "the writer was killed before it wrote anything";
}

} // namespace
} // namespace towline_test
