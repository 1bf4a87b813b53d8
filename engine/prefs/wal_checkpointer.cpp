/*
 * Lets commits on the writing connection signal a background thread, which runs the checkpoint on
 * a separate connection. Hook and thread share only two flags under a mutex, so a commit does no
 * checkpoint work itself. After each checkpoint the thread rests, and requests made meanwhile
 * merge into one.
 */
#include "engine/prefs/wal_checkpointer.h"

#include "engine/prefs/message_text.h"
#include "engine/prefs/prefs_log.h"

#include <sqlite3.h>

namespace engine::prefs {

// The thread may run before this constructor returns; it is declared last so that the mutex and
// flags it uses already exist.
WalCheckpointer::WalCheckpointer(SqliteDatabase connection, CheckpointPolicy policy)
    : connection_(std::move(connection)), policy_(policy), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Joined before the members go, so a checkpoint under way still finishes on an open
    // connection.
    thread_.join();
}

Result<std::unique_ptr<WalCheckpointer>> WalCheckpointer::Start(const std::filesystem::path& database,
                                                                CheckpointPolicy policy) {
    Result<SqliteDatabase> connection = SqliteDatabase::Open(database, SQLITE_OPEN_READWRITE);
    if (!connection) return connection.failure();
    // A connection only learns that the file is in WAL mode on its first read; until then it would
    // silently skip every checkpoint.
    if (const Result<std::string> read = connection->QueryText("PRAGMA schema_version"); !read)
        return read.failure();
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(std::move(*connection), policy));
}

void WalCheckpointer::AttachTo(sqlite3* writer) {
    sqlite3_wal_hook(writer, &WalCheckpointer::onCommit, this);
}

// Leaves no hook at all: SQLite's automatic checkpoint does not come back by itself.
void WalCheckpointer::Detach(sqlite3* writer) { sqlite3_wal_hook(writer, nullptr, nullptr); }

int WalCheckpointer::onCommit(void* self, sqlite3*, const char*, int walPages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    if (walPages >= checkpointer->policy_.thresholdPages) checkpointer->RequestCheckpoint();
    return SQLITE_OK;
}

void WalCheckpointer::RequestCheckpoint() {
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) return;
        // Cleared before the checkpoint, so a request arriving during it leads to another one.
        requested_ = false;
        // Released so that a commit's request never waits for the checkpoint's disk work.
        lock.unlock();
        checkpointPassively();
        lock.lock();
        // Only stopping cuts the rest short; a request waits in its flag until the rest is over.
        if (wake_.wait_for(lock, policy_.restBetween, [this] { return stopping_; })) return;
    }
}

void WalCheckpointer::checkpointPassively() {
    const int rc =
        sqlite3_wal_checkpoint_v2(connection_.handle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy means another connection held a lock it needed, which is no failure; a later request
    // tries again.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        LogPrefs(PrefsLogLevel::warning,
                 Concat("background checkpoint of preferences failed: ", connection_.lastError()));
    }
}

} // namespace engine::prefs
