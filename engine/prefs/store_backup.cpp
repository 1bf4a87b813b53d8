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

bool Rename(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = Concat("cannot rename ", Quoted(from), " to ", Quoted(to), ": ", ec.message());
    return !ec;
}

// Copies `from` to a temporary name; `promote` then renames it into place.
bool CopyIntoPlace(sqlite3* from, const fs::path& partial, const std::function<bool()>& promote,
                   const fs::path& dir, std::string& error) {
    RemoveLeftovers(partial);
    if (!CopyInto(from, partial, error)) {
        error = Concat("cannot write ", Quoted(partial), ": ", error);
        RemoveLeftovers(partial);
        return false;
    }
    return promote() && SyncDirectory(dir, error);
}

HealthReport CheckBackupFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {Health::Unreadable, "no backup file"};
    if (fs::file_size(file, ec) == 0) return {Health::Damaged, "the file is empty"};
    std::string error;
    SqliteDatabase backup = SqliteDatabase::Open(file, SQLITE_OPEN_READONLY, error);
    if (!backup) return {Health::Unreadable, error};
    return CheckHealth(backup.Handle());
}

std::time_t ModificationTime(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mtime : std::time(nullptr);
}

} // namespace

bool WriteBackup(sqlite3* live, const StorePaths& paths, std::string& error) {
    auto promote = [&] {
        // A damaged newest backup is dropped, so that it never pushes out a good previous one.
        const bool keepNewest = CheckBackupFile(paths.backup).health == Health::Healthy;
        if (keepNewest && !Rename(paths.backup, paths.previousBackup, error)) return false;
        return Rename(paths.backupInProgress, paths.backup, error);
    };
    return CopyIntoPlace(live, paths.backupInProgress, promote, paths.dir, error);
}

std::optional<RestoredBackup> RestoreNewestBackup(const StorePaths& paths, std::string& error) {
    std::string reasons;
    for (const fs::path& file : {paths.backup, paths.previousBackup}) {
        const HealthReport health = CheckBackupFile(file);
        std::string restoreError = health.detail;
        if (health.health == Health::Healthy) {
            const std::time_t madeAt = ModificationTime(file);
            SqliteDatabase backup = SqliteDatabase::Open(file, SQLITE_OPEN_READONLY, restoreError);
            auto promote = [&] { return Rename(paths.restoreInProgress, paths.database, restoreError); };
            if (backup &&
                CopyIntoPlace(backup.Handle(), paths.restoreInProgress, promote, paths.dir, restoreError)) {
                return RestoredBackup{file, madeAt};
            }
        }
        reasons += Concat(reasons.empty() ? "" : "; ", Quoted(file), ": ", restoreError);
    }
    error = reasons;
    return std::nullopt;
}

} // namespace engine::prefs
