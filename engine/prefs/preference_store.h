#pragma once

#include "engine/prefs/prefs_log.h"
#include "engine/prefs/save_problem.h"
#include "engine/prefs/sqlite_database.h"
#include "engine/prefs/sqlite_statement.h"
#include "engine/prefs/store_writer.h"
#include "engine/prefs/unsaved_writes.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

namespace prefs {
struct StorePaths;
class FolderLock;
class SaveRetrier;
class WalCheckpointer;
} // namespace prefs

// The player's saved values (money, unlocks, settings), as int or string under free-form keys, kept in
// <dataDir>/prefs.db. Every write is committed and synced to disk before it returns, so a crash or power
// loss keeps everything written so far. A write the disk refuses (full, read-only) is kept in memory,
// read back from there, and saved in order on a thread of its own as soon as the disk allows;
// currentSaveProblem() says why meanwhile. A damaged file is restored from the backup taken at the last
// good open (two generations are kept). Not thread-safe: use one store from one thread.
class PreferenceStore {
  public:
    using LogLevel = PrefsLogLevel;

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore(); // saves what still waits if the disk allows, checkpoints and closes

    // Opens (creating) <dataDir>/prefs.db. A failure is one clear line.
    // A damaged store is not a failure: it is set aside and replaced by the backup (or a fresh store), and
    // that is reported through the log sink.
    // The backup of the good store is refreshed as it opens, or with BackupTiming::later at the first
    // RefreshBackup() (a window run's start: after its first frame is shown), on a thread of its own.
    enum class BackupTiming { atOpen, later };
    static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& dataDir,
                                                         BackupTiming backup = BackupTiming::atOpen);
    // A store that keeps nothing on disk, for tests of other modules.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    // Where the store reports damage, recovery and failed writes; empty restores the default (stderr).
    static void SetLogSink(PrefsLogSink sink) { SetPrefsLogSink(std::move(sink)); }

    // A key that is absent or holds a string reads as 0 / `fallback`.
    int GetInt(std::string_view key) const { return GetInt(key, 0); }
    int GetInt(std::string_view key, int fallback) const;
    // A key that is absent or holds an int reads as nullopt.
    std::optional<std::string> GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // Each write replaces the key's value and type, and is durable when the call returns, unless the
    // disk refuses it: then it waits in memory (see currentSaveProblem).
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);

    // For the developer console's `prefs clear`; the game itself never deletes.
    void DeleteAll();
    // Folds the write-ahead log into the main file. Call at scene loads and on exit, never per write.
    void Checkpoint();
    // Copies the store to its backup if the open left that for later; once, on a thread of its own
    // (closing the store waits for it). Then the log an earlier run left is folded into the file on the
    // checkpoint thread, passively: the game's writes never wait for it.
    void RefreshBackup();
    // For a program that ends its process straight after: saves what still waits, as closing does, and
    // leaves the rest to the next open (folding the log into the file). Every write acknowledged is on
    // the disk already, so ending the process then keeps them all, as a crash would; a backup still
    // being copied is left part way, which keeps the previous one.
    void FinishBeforeExit();

    // Why writes are waiting in memory for the disk; None once every write is saved. Safe from any thread.
    SaveProblem currentSaveProblem() const { return unsaved_.problem(); }
    // Asks for the waiting writes to be saved now and waits at most `timeout`; true once none waits.
    bool SaveWaitingWrites(std::chrono::milliseconds timeout);

    // When this start restored the player's progress from a backup: when that backup was made. Answers
    // once, so that the player is told once; later calls return nullopt.
    std::optional<std::time_t> TakeRestoreNotice();

  private:
    PreferenceStore(prefs::SqliteDatabase database, std::unique_ptr<prefs::FolderLock> lock);

    Result<> prepare();
    void startBackgroundThreads(const prefs::StorePaths& paths);
    // Leaves the row in select_ when found; the caller resets it.
    bool findValue(std::string_view key) const;
    void save(prefs::StoreWrite write);
    void reopenIfReadOnly();
    void logFailure(const std::string& what) const;

    std::unique_ptr<prefs::FolderLock> lock_; // null in memory; released last
    std::filesystem::path file_;              // empty in memory
    prefs::SqliteDatabase database_;
    mutable prefs::SqliteStatement select_;
    prefs::StoreWriter writer_;
    std::unique_ptr<prefs::WalCheckpointer> checkpointer_;
    prefs::UnsavedWrites unsaved_;
    std::unique_ptr<prefs::SaveRetrier> retrier_; // null in memory
    std::optional<std::time_t> restoredBackupMadeAt_;
    std::optional<std::filesystem::path> pendingBackup_; // the data folder, while its backup waits
    std::thread backupCopy_;
};

} // namespace engine
