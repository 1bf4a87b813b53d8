// The kill harness: a child process writes preferences and prints each value once its write returned;
// it is killed with SIGKILL at random moments (among the writes, while the store opens, checks and backs
// itself up, while it restores a damaged store from the backup, during a player's very first start), and
// after each kill the store must open without a word of damage, hold every acknowledged value and pass
// SQLite's integrity check. TOWLINE_KILL_ROUNDS sets the number of kills (200 unless set).
#include "tests/engine/prefs/helper/kill_writer_keys.h"
#include "tests/engine/prefs/store_folder.h"
#include "tests/support/child_process.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>

namespace towline_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int KillRounds() {
    const char* text = std::getenv("TOWLINE_KILL_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 200;
}

// Where a round kills the writer.
enum class KillPoint {
    AmongWrites,
    WhileOpening,   // checking the store and refreshing its backups
    WhileRestoring, // the store was damaged before the start
    FirstStart,     // no store yet
};

KillPoint KillPointOf(int round) {
    if (round % 25 == 24) return KillPoint::FirstStart;
    switch (round % 8) {
    case 0:
        return KillPoint::WhileOpening;
    case 1:
        return KillPoint::WhileRestoring;
    default:
        return KillPoint::AmongWrites;
    }
}

// Highest value acknowledged so far for each key the writer increments.
using Acknowledged = std::map<std::string, int, std::less<>>;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns how many writes the lines acknowledge.
int RecordAcknowledgements(const std::vector<std::string>& lines, Acknowledged& acknowledged) {
    int count = 0;
    for (const std::string& line : lines) {
        if (line == "started" || line == "ready") continue;
        const std::size_t space = line.find(' ');
        const auto value = space == std::string::npos ? std::nullopt : ParseInt(line.substr(space + 1));
        EXPECT_TRUE(value) << "unexpected line from the writer: " << line;
        if (!value) continue;
        int& highest = acknowledged[line.substr(0, space)];
        EXPECT_GT(*value, highest) << "acknowledged out of order: " << line;
        highest = *value;
        ++count;
    }
    return count;
}

// Every key's counter is the last acknowledged value, or one more if the writer died after committing
// and before acknowledging. What the restart saw is the value the next writer builds on. Returns the
// number of values that were lost.
int CheckStoreHoldsAndAdvance(const engine::PreferenceStore& store, Acknowledged& acknowledged) {
    int lost = 0;
    auto expectCounter = [&](std::string_view key, int stored) {
        int& highest = acknowledged.try_emplace(std::string(key), 0).first->second;
        const bool kept = stored == highest || stored == highest + 1;
        EXPECT_TRUE(kept) << key << " holds " << stored << " but " << highest << " was acknowledged";
        lost += !kept;
        highest = stored;
    };
    for (const std::string_view key : kKillWriterIntKeys) {
        expectCounter(key, store.GetInt(key));
    }
    const auto text = store.GetString(kKillWriterStringKey);
    expectCounter(kKillWriterStringKey, text ? ParseInt(*text).value_or(-1) : 0);
    return lost;
}

std::string IntegrityCheck(const fs::path& database) {
    sqlite3* handle = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr);
        result = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(handle);
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return result;
}

void RemoveEveryStoreFile(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.")) fs::remove(entry.path());
    }
}

void RemoveDamagedStores(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.damaged-")) fs::remove(entry.path());
    }
}

// What the harness counts, for the README's figures.
struct KillFigures {
    int kills = 0, whileOpening = 0, duringBackup = 0, duringRestore = 0, duringFirstStart = 0;
    int acknowledgedWrites = 0, valuesChecked = 0, lost = 0;
};

class StoreKills : public StoreFolder {
  protected:
    fs::path Database() const { return dir_ / "prefs.db"; }

    // How long the writer takes from "started" to "ready", learnt from the rounds so far, so that kills
    // meant for the opening land there however loaded the machine is.
    std::chrono::microseconds TypicalOpen() const { return openTime_; }
    void LearnOpen(std::chrono::microseconds took) { openTime_ = (openTime_ * 7 + took) / 8; }

    std::chrono::microseconds openTime_{20000};
};

TEST_F(StoreKills, EveryAcknowledgedWriteSurvivesSigkill) {
    const int rounds = KillRounds();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> writesBeforeKill(1, 8);
    std::uniform_real_distribution<double> share(0.0, 1.0);

    Acknowledged acknowledged;
    KillFigures figures;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        KillPoint point = KillPointOf(round);
        // Without values yet (a first start killed early) there is no backup to restore from.
        if (point == KillPoint::WhileRestoring && !fs::exists(dir_ / "prefs.backup.db")) {
            point = KillPoint::WhileOpening;
        }
        if (point == KillPoint::FirstStart) {
            RemoveEveryStoreFile(dir_);
            acknowledged.clear();
        } else if (point == KillPoint::WhileRestoring) {
            // The last restart backed up exactly the acknowledged values; the writer restores them.
            if (round % 16 == 1) {
                fs::resize_file(Database(), 0);
            } else {
                std::fstream(Database(), std::ios::binary | std::ios::in | std::ios::out) << "not a database";
            }
        }

        auto spawned = ChildProcess::Spawn({TOWLINE_PREFS_KILL_WRITER, dir_.string()});
        ASSERT_TRUE(spawned.ok()) << spawned.error();
        auto writer = std::move(*spawned);
        ASSERT_TRUE(writer->WaitForLine("started", 30s)) << "the writer did not start";
        const auto started = std::chrono::steady_clock::now();
        if (point == KillPoint::AmongWrites) {
            ASSERT_TRUE(writer->WaitForLine("ready", 30s)) << "the writer did not open the store";
            LearnOpen(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                            started));
            // Past a few acknowledged writes, into the middle of one.
            ASSERT_TRUE(writer->WaitForLines(writer->Lines().size() + writesBeforeKill(random), 30s));
            writer->CollectFor(std::chrono::microseconds(int(share(random) * 4000)));
        } else {
            writer->CollectFor(std::chrono::microseconds(int(share(random) * 1.3 * TypicalOpen().count())));
        }
        const int status = writer->KillAndReap();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status << " (see its stderr)";

        const auto& lines = writer->Lines();
        const bool opened = std::find(lines.begin(), lines.end(), "ready") != lines.end();
        ++figures.kills;
        figures.whileOpening += !opened;
        figures.duringBackup += !opened && fs::exists(dir_ / "prefs.backup.db.partial");
        figures.duringRestore += !opened && point == KillPoint::WhileRestoring;
        figures.duringFirstStart += !opened && point == KillPoint::FirstStart;
        figures.acknowledgedWrites += RecordAcknowledgements(lines, acknowledged);

        const std::size_t errorsBefore = Errors().size();
        auto store = OpenStore(); // the restart after the crash
        ASSERT_NE(store, nullptr);
        figures.lost += CheckStoreHoldsAndAdvance(*store, acknowledged);
        figures.valuesChecked += int(kKillWriterIntKeys.size()) + 1;
        store.reset();
        const auto errors = Errors();
        for (std::size_t i = errorsBefore; i < errors.size(); ++i) {
            // Only a restore the writer did not live to finish may be finished by the restart.
            EXPECT_TRUE(point == KillPoint::WhileRestoring && !opened &&
                        Contains(errors[i], "the store was restored from"))
                << errors[i];
        }
        EXPECT_EQ(IntegrityCheck(Database()), "ok");
        RemoveDamagedStores(dir_);
    }
    RecordProperty("kills", figures.kills);
    RecordProperty("kills_while_opening", figures.whileOpening);
    RecordProperty("kills_during_backup", figures.duringBackup);
    RecordProperty("kills_during_restore", figures.duringRestore);
    RecordProperty("kills_during_first_start", figures.duringFirstStart);
    RecordProperty("acknowledged_writes", figures.acknowledgedWrites);
    RecordProperty("values_checked", figures.valuesChecked);
    RecordProperty("values_lost", figures.lost);
    std::printf(
        "kill harness: %d kills (%d while opening: %d during a backup, %d during a restore, %d during "
        "a first start), %d acknowledged writes, %d values checked, %d lost\n",
        figures.kills, figures.whileOpening, figures.duringBackup, figures.duringRestore,
        figures.duringFirstStart, figures.acknowledgedWrites, figures.valuesChecked, figures.lost);
    // Every round among the writes waits for at least one acknowledged write, whatever the machine's load.
    EXPECT_GE(figures.acknowledgedWrites, rounds / 2);
}

} // namespace
} // namespace towline_test
