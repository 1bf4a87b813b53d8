/*
 * Runs a thread that tries, at each interval or sooner after Wake(), to save the waiting writes
 * through a connection of its own. Each round copies the queue, applies it in one transaction, and
 * tells UnsavedWrites either how many were saved or why they still fail. mutex_ guards the woken_
 * and stopping_ flags and is not held during a save.
 */
#include "engine/prefs/save_retrier.h"

#include "engine/prefs/message_text.h"
#include "engine/prefs/prefs_log.h"
#include "engine/prefs/sqlite_database.h"
#include "engine/prefs/store_writer.h"

#include <sqlite3.h>
#include <string>

namespace engine::prefs {
namespace {

constexpr int kBusyTimeoutMs = 2000;

SaveProblem problemOf(const SqliteDatabase& database) {
    return SaveProblemOf(sqlite3_extended_errcode(database.handle()),
                         sqlite3_system_errno(database.handle()));
}

// Applies every write or none of them; closing the connection rolls an unfinished transaction back.
SaveProblem saveInOneTransaction(SqliteDatabase& database, const std::vector<StoreWrite>& writes) {
    sqlite3_busy_timeout(database.handle(), kBusyTimeoutMs);
    StoreWriter writer;
    // synchronous comes first because SQLite refuses to change it inside a transaction. IMMEDIATE
    // takes the write lock at the start, before any write is applied.
    if (!database.Execute("PRAGMA synchronous=FULL; BEGIN IMMEDIATE") || !writer.Prepare(database.handle()))
        return problemOf(database);
    for (const StoreWrite& write : writes) {
        if (writer.Apply(write) != SQLITE_DONE) return problemOf(database);
    }
    return database.Execute("COMMIT") ? SaveProblem::none : problemOf(database);
}

} // namespace

SaveRetrier::SaveRetrier(std::filesystem::path database, UnsavedWrites& unsaved,
                         std::chrono::milliseconds interval)
    : database_(std::move(database)), unsaved_(unsaved), interval_(interval), thread_([this] { run(); }) {}

// A save under way is finished before join returns, but writes still waiting get no last try here.
SaveRetrier::~SaveRetrier() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveRetrier::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void SaveRetrier::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The predicate also catches a Wake() that came during a save, when nothing was waiting on
        // wake_.
        wake_.wait_for(lock, interval_, [this] { return woken_ || stopping_; });
        if (stopping_) return;
        woken_ = false;
        lock.unlock();
        trySave();
        lock.lock();
    }
}

void SaveRetrier::trySave() {
    const std::vector<StoreWrite> writes = unsaved_.all();
    if (writes.empty()) return;
    Result<SqliteDatabase> database = SqliteDatabase::Open(database_, SQLITE_OPEN_READWRITE);
    // A failed open leaves no connection to ask for a code, so it counts as writeError.
    const SaveProblem problem = database ? saveInOneTransaction(*database, writes) : SaveProblem::writeError;
    if (problem != SaveProblem::none) {
        unsaved_.StillFailing(problem);
        return;
    }
    // Reports the number copied, since more writes may have joined the queue during the
    // transaction.
    unsaved_.Saved(writes.size());
    LogPrefs(PrefsLogLevel::warning, Concat("saving works again: ", std::to_string(writes.size()),
                                            " waiting preference writes saved"));
}

} // namespace engine::prefs
