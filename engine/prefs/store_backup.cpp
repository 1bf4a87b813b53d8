/*
 * Makes and restores backups by the same path: copy a database to a temporary name, rename it into
 * place, then sync the folder. The two directions differ in the source connection and in the
 * renames they pass as `promote`. One check decides both whether the newest backup deserves to be
 * kept as the previous one and whether a backup may be restored.
 */
#include "engine/prefs/store_backup.h"

#include "engine/prefs/database_copy.h"
#include "engine/prefs/file_sync.h"
#include "engine/prefs/message_text.h"
#include "engine/prefs/sqlite_database.h"

#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

void removeLeftovers(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    // SQLite would take a journal left beside a new file of the same name for that file's own and
    // could roll it back into it.
    fs::remove(WithSuffix(file, "-journal"), ignored);
}

Result<> copyInto(sqlite3* from, const fs::path& target) {
    // This connection closes on return, so the file is no longer open here when it is renamed.
    Result<SqliteDatabase> into = SqliteDatabase::Open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!into) return into.failure();
    if (Result<> copied = CopyDatabase(from, into->handle()); !copied) return copied;
    // The copied header still says write-ahead log; a rollback-journal file is complete on its own.
    return into->Execute("PRAGMA journal_mode=DELETE");
}

Result<> renameFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return Fail(Concat("cannot rename ", Quoted(from), " to ", Quoted(to), ": ", ec.message()));
    return Ok();
}

// Copies `from` to a temporary name; `promote` then renames it into place.
Result<> copyIntoPlace(sqlite3* from, const fs::path& partial, const std::function<Result<>()>& promote,
                       const fs::path& dir) {
    removeLeftovers(partial);
    if (Result<> copied = copyInto(from, partial); !copied) {
        removeLeftovers(partial);
        return Fail(Concat("cannot write ", Quoted(partial), ": ", copied.error()));
    }
    // Runs only after a complete copy. If it fails, the partial file stays until the next attempt
    // removes it.
    if (Result<> promoted = promote(); !promoted) return promoted;
    return SyncDirectory(dir);
}

HealthReport checkBackupFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {Health::unreadable, "no backup file"};
    // SQLite would open a file of no bytes as a valid empty database, so it has to be caught
    // before. If the size cannot be read, file_size returns its largest value, not 0, and opening
    // the file decides.
    if (fs::file_size(file, ec) == 0) return {Health::damaged, "the file is empty"};
    const Result<SqliteDatabase> backup = SqliteDatabase::Open(file, SQLITE_OPEN_READONLY);
    if (!backup) return {Health::unreadable, backup.error()};
    return CheckHealth(backup->handle());
}

std::time_t modificationTime(const fs::path& file) {
    struct stat status {};
    // Falls back to the current time when the file's status cannot be read.
    return ::stat(file.c_str(), &status) == 0 ? status.st_mtime : std::time(nullptr);
}

} // namespace

Result<> WriteBackup(sqlite3* live, const StorePaths& paths) {
    auto promote = [&]() -> Result<> {
        // A damaged newest backup is dropped, so that it never pushes out a good previous one.
        const bool keepNewest = checkBackupFile(paths.backup).health == Health::healthy;
        // With A as newest, B as previous and C just copied, A replaces B and then C takes A's
        // name. Between the two renames there is only a previous backup, which RestoreNewestBackup
        // also tries. A missing newest counts as unreadable, so no rename of it is attempted.
        if (keepNewest)
            if (Result<> kept = renameFile(paths.backup, paths.previousBackup); !kept) return kept;
        return renameFile(paths.backupInProgress, paths.backup);
    };
    return copyIntoPlace(live, paths.backupInProgress, promote, paths.dir);
}

Result<RestoredBackup> RestoreNewestBackup(const StorePaths& paths) {
    std::string reasons;
    for (const fs::path& file : {paths.backup, paths.previousBackup}) {
        const HealthReport health = checkBackupFile(file);
        // Begins as the check's complaint, so an unhealthy file reports that and a healthy one
        // reports why its copy failed.
        Result<> restored = Fail(health.detail);
        if (health.health == Health::healthy) {
            // The time of the backup file itself, not of the restored copy, which is new.
            const std::time_t madeAt = modificationTime(file);
            const Result<SqliteDatabase> backup = SqliteDatabase::Open(file, SQLITE_OPEN_READONLY);
            auto promote = [&] { return renameFile(paths.restoreInProgress, paths.database); };
            restored = backup ? copyIntoPlace(backup->handle(), paths.restoreInProgress, promote, paths.dir)
                              : backup.failure();
            if (restored) return RestoredBackup{file, madeAt};
        }
        reasons += Concat(reasons.empty() ? "" : "; ", Quoted(file), ": ", restored.error());
    }
    return Fail(reasons);
}

} // namespace engine::prefs
