#include "engine/prefs/store_recovery.h"

#include "engine/prefs/damaged_store.h"
#include "engine/prefs/database_health.h"
#include "engine/prefs/message_text.h"
#include "engine/prefs/prefs_log.h"
#include "engine/prefs/store_backup.h"

#include <ctime>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// Puts the backup in place of the live store, which must be gone by now; without a usable backup no file
// is left, so that a fresh store is created. `what` says what happened to the live store.
void RestoreOrStartFresh(const StorePaths& paths, const std::string& what) {
    const HealthReport backup = CheckBackup(paths);
    std::string restoreError;
    if (backup.health == Health::Healthy && RestoreBackup(paths, restoreError)) {
        LogPrefs(PrefsLogLevel::Error, Concat(what, "; the store was restored from ", Quoted(paths.backup)));
        return;
    }
    const std::string why = backup.health == Health::Healthy ? restoreError : backup.detail;
    LogPrefs(PrefsLogLevel::Error, Concat(what, "; no usable backup in ", Quoted(paths.backup), " (", why,
                                          "), starting with fresh preferences"));
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

// The live file can only be missing next to a backup if the game died while replacing a damaged store,
// or someone deleted it; either way the backup holds the player's progress, and a fresh store would
// overwrite it at its first backup. Fails only if a log left behind cannot be set aside.
bool RestoreIfMissing(const StorePaths& paths, std::string& error) {
    if (Exists(paths.database) || !Exists(paths.backup)) return true;
    // A log without its database must never be replayed into the restored one.
    const bool strayLog =
        Exists(WithSuffix(paths.database, "-wal")) || Exists(WithSuffix(paths.database, "-shm"));
    std::string asideError;
    if (strayLog && !SetDamagedStoreAside(paths, std::time(nullptr), asideError)) {
        error = Concat("preferences ", Quoted(paths.database),
                       " are missing and their log could not be set aside: ", asideError);
        return false;
    }
    RestoreOrStartFresh(paths, Concat("preferences ", Quoted(paths.database), " were missing"));
    return true;
}

std::vector<fs::path> MissingLogFiles(const fs::path& database) {
    std::vector<fs::path> missing;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        if (!fs::exists(WithSuffix(database, suffix), ec)) missing.push_back(WithSuffix(database, suffix));
    }
    return missing;
}

// Returns the connection only when the database is healthy; otherwise `report` says why not.
SqliteDatabase OpenIfHealthy(const StorePaths& paths, HealthReport& report) {
    // Opening a file whose header asks for a write-ahead log creates an empty -wal and -shm; for a damaged
    // store those are ours, not its, and are removed rather than kept aside with it.
    const std::vector<fs::path> missingBefore = MissingLogFiles(paths.database);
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
        std::error_code ignored;
        for (const fs::path& created : missingBefore) {
            fs::remove(created, ignored);
        }
        return database;
    }
    sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return database;
}

} // namespace

SqliteDatabase OpenCheckedDatabase(const StorePaths& paths, std::string& error) {
    if (!RestoreIfMissing(paths, error)) return {};
    HealthReport report{Health::Healthy, {}};
    SqliteDatabase database = OpenIfHealthy(paths, report);
    if (report.health == Health::Damaged) {
        std::string asideError;
        const auto keptAs = SetDamagedStoreAside(paths, std::time(nullptr), asideError);
        if (!keptAs) {
            error = Concat("preferences ", Quoted(paths.database), " are damaged (", report.detail,
                           ") and could not be set aside: ", asideError);
            return database;
        }
        RestoreOrStartFresh(paths, Concat("preferences ", Quoted(paths.database), " were damaged (",
                                          report.detail, "); the damaged file is kept as ", Quoted(*keptAs)));
        database = OpenIfHealthy(paths, report);
    }
    if (!database) error = Concat("cannot open preferences ", Quoted(paths.database), ": ", report.detail);
    return database;
}

} // namespace engine::prefs
