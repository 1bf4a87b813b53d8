#include "engine/prefs/store_backup.h"

#include <sqlite3.h>
#include <system_error>

#include "engine/prefs/database_copy.h"
#include "engine/prefs/file_sync.h"
#include "engine/prefs/sqlite_database.h"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

void RemoveLeftovers(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(WithSuffix(file, "-journal"), ignored);
}

bool CopyInto(sqlite3* from, const fs::path& target, std::string& error) {
    SqliteDatabase into = SqliteDatabase::Open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!into || !CopyDatabase(from, into.Handle(), error)) return false;
    // The copied header still says write-ahead log; a rollback-journal file is complete on its own.
    return into.Execute("PRAGMA journal_mode=DELETE", error);
}

} // namespace

bool WriteBackup(sqlite3* live, const StorePaths& paths, std::string& error) {
    RemoveLeftovers(paths.backupInProgress);
    if (!CopyInto(live, paths.backupInProgress, error)) {
        error = "cannot write '" + paths.backupInProgress.string() + "': " + error;
        RemoveLeftovers(paths.backupInProgress);
        return false;
    }
    std::error_code ec;
    fs::rename(paths.backupInProgress, paths.backup, ec);
    if (ec) {
        error = "cannot replace '" + paths.backup.string() + "': " + ec.message();
        return false;
    }
    return SyncDirectory(paths.dir, error);
}

HealthReport CheckBackup(const StorePaths& paths) {
    std::error_code ec;
    if (!fs::is_regular_file(paths.backup, ec)) return {Health::Unreadable, "no backup file"};
    std::string error;
    SqliteDatabase backup = SqliteDatabase::Open(paths.backup, SQLITE_OPEN_READONLY, error);
    if (!backup) return {Health::Unreadable, error};
    return CheckHealth(backup.Handle());
}

bool RestoreBackup(const StorePaths& paths, std::string& error) {
    SqliteDatabase backup = SqliteDatabase::Open(paths.backup, SQLITE_OPEN_READONLY, error);
    if (!backup || !CopyInto(backup.Handle(), paths.database, error)) {
        error = "cannot restore '" + paths.database.string() + "' from '" + paths.backup.string() + "': " + error;
        return false;
    }
    return SyncDirectory(paths.dir, error);
}

} // namespace engine::prefs
