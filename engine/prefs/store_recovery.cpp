#include "engine/prefs/store_recovery.h"

#include <ctime>
#include <sqlite3.h>
#include <system_error>

#include "engine/prefs/damaged_store.h"
#include "engine/prefs/database_health.h"
#include "engine/prefs/prefs_log.h"
#include "engine/prefs/store_backup.h"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Puts the backup in place of the damaged store, or leaves no file so that a fresh store is created.
void ReplaceDamagedStore(const StorePaths& paths, const std::string& damage, const fs::path& keptAs) {
    const std::string what = "preferences " + Quoted(paths.database) + " were damaged (" + damage +
                             "); the damaged file is kept as " + Quoted(keptAs);
    const HealthReport backup = CheckBackup(paths);
    std::string restoreError;
    if (backup.health == Health::Healthy && RestoreBackup(paths, restoreError)) {
        LogPrefs(PrefsLogLevel::Error, what + " and the store was restored from " + Quoted(paths.backup));
        return;
    }
    std::error_code ignored;
    fs::remove(paths.database, ignored);
    fs::remove(WithSuffix(paths.database, "-journal"), ignored);
    const std::string why = backup.health == Health::Healthy ? restoreError : backup.detail;
    LogPrefs(PrefsLogLevel::Error, what + "; no usable backup in " + Quoted(paths.backup) + " (" + why +
                                       "), starting with fresh preferences");
}

// Returns the connection only when the database is healthy; otherwise `report` says why not.
SqliteDatabase OpenIfHealthy(const StorePaths& paths, HealthReport& report) {
    std::string openError;
    SqliteDatabase database = SqliteDatabase::Open(paths.database, kOpenFlags, openError);
    if (!database) {
        report = {Health::Unreadable, openError};
        return database;
    }
    // SQLite opens a -wal it finds beside the file even when the file itself is damaged, and closing would
    // fold that log into the damaged file and delete it. Nothing of a damaged store may change.
    sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    report = CheckHealth(database.Handle());
    if (report.health != Health::Healthy) {
        database.Close();
        return database;
    }
    sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return database;
}

} // namespace

SqliteDatabase OpenCheckedDatabase(const StorePaths& paths, std::string& error) {
    HealthReport report{Health::Healthy, {}};
    SqliteDatabase database = OpenIfHealthy(paths, report);
    if (report.health == Health::Damaged) {
        std::string asideError;
        const auto keptAs = SetDamagedStoreAside(paths, std::time(nullptr), asideError);
        if (!keptAs) {
            error = "preferences " + Quoted(paths.database) + " are damaged (" + report.detail +
                    ") and could not be set aside: " + asideError;
            return database;
        }
        ReplaceDamagedStore(paths, report.detail, *keptAs);
        database = OpenIfHealthy(paths, report);
    }
    if (!database) error = "cannot open preferences " + Quoted(paths.database) + ": " + report.detail;
    return database;
}

} // namespace engine::prefs
