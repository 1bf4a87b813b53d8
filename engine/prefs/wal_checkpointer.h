#pragma once

#include "engine/core/result.h"
#include "engine/prefs/sqlite_database.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::prefs {

// When the write-ahead log holds `thresholdPages` pages, fold it into the database, and then rest for
// `restBetween`: while the game keeps writing, a checkpoint cannot empty the log, and running them back to
// back would only compete with the game's own syncs.
struct CheckpointPolicy {
    int thresholdPages;
    std::chrono::milliseconds restBetween;
};

// Folds the write-ahead log back into the database on a thread of its own, through its own connection,
// once the log has grown past a threshold. It checkpoints passively, so it never waits for, nor blocks, the
// game's writes; SQLite's automatic checkpoint would instead run inside whichever commit crossed the limit.
class WalCheckpointer {
  public:
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    ~WalCheckpointer();

    // Fails if the checkpoint connection cannot be opened.
    static Result<std::unique_ptr<WalCheckpointer>> Start(const std::filesystem::path& database,
                                                          CheckpointPolicy policy);

    // Installs this checkpointer as the commit hook of the writing connection, which replaces SQLite's
    // automatic checkpoint there. Call Detach before destroying the checkpointer.
    void AttachTo(sqlite3* writer);
    void Detach(sqlite3* writer);
    // A checkpoint whatever the log's size, as soon as the thread is free; from any thread.
    void RequestCheckpoint();

  private:
    WalCheckpointer(SqliteDatabase connection, CheckpointPolicy policy);

    static int onCommit(void* self, sqlite3* writer, const char* database, int walPages);
    void run();
    void checkpointPassively();

    SqliteDatabase connection_;
    const CheckpointPolicy policy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine::prefs
