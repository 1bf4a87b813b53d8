#include "engine/prefs/store_backup.h"

#include "engine/prefs/database_copy.h"
#include "engine/prefs/file_sync.h"
#include "engine/prefs/message_text.h"
#include "engine/prefs/sqlite_database.h"

#include <sqlite3.h>
#include <system_error>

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

// Copies `from` to `target` under a temporary name, then renames it into place.
bool CopyIntoPlace(sqlite3* from, const fs::path& partial, const fs::path& target, const fs::path& dir,
                   std::string& error) {
    RemoveLeftovers(partial);
    if (!CopyInto(from, partial, error)) {
        error = Concat("cannot write ", Quoted(partial), ": ", error);
        RemoveLeftovers(partial);
        return false;
    }
    std::error_code ec;
    fs::rename(partial, target, ec);
    if (ec) {
        error = Concat("cannot rename ", Quoted(partial), " to ", Quoted(target), ": ", ec.message());
        return false;
    }
    return SyncDirectory(dir, error);
}

} // namespace

bool WriteBackup(sqlite3* live, const StorePaths& paths, std::string& error) {
    return CopyIntoPlace(live, paths.backupInProgress, paths.backup, paths.dir, error);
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
    if (!backup ||
        !CopyIntoPlace(backup.Handle(), paths.restoreInProgress, paths.database, paths.dir, error)) {
        error =
            Concat("cannot restore ", Quoted(paths.database), " from ", Quoted(paths.backup), ": ", error);
        return false;
    }
    return true;
}

} // namespace engine::prefs
