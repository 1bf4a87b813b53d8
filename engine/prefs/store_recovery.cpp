#include "engine/prefs/store_recovery.h"

#include "engine/prefs/damaged_store.h"
#include "engine/prefs/database_health.h"
#include "engine/prefs/file_sync.h"
#include "engine/prefs/message_text.h"
#include "engine/prefs/prefs_log.h"
#include "engine/prefs/store_schema.h"

#include <ctime>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// Puts the newest usable backup in place of the live store, which must be gone by now; without one no
// file is left, so that a fresh store is created. `what` says what happened to the live store.
std::optional<RestoredBackup> restoreOrStartFresh(const StorePaths& paths, const std::string& what) {
    const Result<RestoredBackup> restored = RestoreNewestBackup(paths);
    if (!restored) {
        LogPrefs(PrefsLogLevel::error, Concat(what, "; no usable backup in ", Quoted(paths.backup), " (",
                                              restored.error(), "), starting with fresh preferences"));
        return std::nullopt;
    }
    LogPrefs(PrefsLogLevel::error, Concat(what, "; the store was restored from ", Quoted(restored->file)));
    return *restored;
}

bool fileExists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

// The live file can only be missing next to a backup if the game died while replacing a damaged store,
// or someone deleted it; either way the backup holds the player's progress, and a fresh store would
// overwrite it at its first backup. Gives the backup restored, if any; fails only if a log left behind
// cannot be set aside.
Result<std::optional<RestoredBackup>> restoreIfMissing(const StorePaths& paths) {
    if (fileExists(paths.database) || (!fileExists(paths.backup) && !fileExists(paths.previousBackup)))
        return std::optional<RestoredBackup>();
    // A log without its database must never be replayed into the restored one.
    const bool strayLog =
        fileExists(WithSuffix(paths.database, "-wal")) || fileExists(WithSuffix(paths.database, "-shm"));
    if (strayLog)
        if (const Result<fs::path> aside = SetDamagedStoreAside(paths, std::time(nullptr)); !aside)
            return Fail(Concat("preferences ", Quoted(paths.database),
                               " are missing and their log could not be set aside: ", aside.error()));
    return restoreOrStartFresh(paths, Concat("preferences ", Quoted(paths.database), " were missing"));
}

// A new store is built under a temporary name and renamed into place with its table, so that a crash
// during the very first start never leaves an empty prefs.db behind, which would read as damaged.
Result<> createIfMissing(const StorePaths& paths) {
    if (fileExists(paths.database)) return Ok();
    std::error_code ignored;
    fs::remove(paths.restoreInProgress, ignored);
    fs::remove(WithSuffix(paths.restoreInProgress, "-journal"), ignored);
    Result<SqliteDatabase> fresh = SqliteDatabase::Open(paths.restoreInProgress, kOpenFlags);
    const Result<> made = fresh ? fresh->Execute(kCreateTable) : fresh.failure();
    if (!made) return Fail(Concat("cannot create preferences ", Quoted(paths.database), ": ", made.error()));
    fresh->Close();
    std::error_code ec;
    fs::rename(paths.restoreInProgress, paths.database, ec);
    if (ec) return Fail(Concat("cannot create preferences ", Quoted(paths.database), ": ", ec.message()));
    return SyncDirectory(paths.dir);
}

std::vector<fs::path> missingLogFiles(const fs::path& database) {
    std::vector<fs::path> missing;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        if (!fs::exists(WithSuffix(database, suffix), ec)) missing.push_back(WithSuffix(database, suffix));
    }
    return missing;
}

// SQLite opens a file of no bytes as a new, empty database; for us it is a store that lost its contents.
bool isEmptyFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
}

// Returns the connection only when the database is healthy; otherwise `report` says why not.
SqliteDatabase openIfHealthy(const StorePaths& paths, HealthReport& report) {
    if (isEmptyFile(paths.database)) {
        report = {Health::damaged, "the file is empty"};
        return {};
    }
    // Opening a file whose header asks for a write-ahead log creates an empty -wal and -shm; for a damaged
    // store those are ours, not its, and are removed rather than kept aside with it.
    const std::vector<fs::path> missingBefore = missingLogFiles(paths.database);
    Result<SqliteDatabase> opened = SqliteDatabase::Open(paths.database, kOpenFlags);
    if (!opened) {
        report = {Health::unreadable, opened.error()};
        return {};
    }
    SqliteDatabase database = std::move(*opened);
    // SQLite opens a -wal it finds beside the file even when the file itself is damaged, and closing would
    // fold that log into the damaged file and delete it. Nothing of a damaged store may change.
    sqlite3_db_config(database.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    report = CheckHealth(database.handle());
    if (report.health != Health::healthy) {
        database.Close();
        std::error_code ignored;
        for (const fs::path& created : missingBefore) {
            fs::remove(created, ignored);
        }
        return database;
    }
    sqlite3_db_config(database.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return database;
}

} // namespace

Result<CheckedDatabase> OpenCheckedDatabase(const StorePaths& paths) {
    CheckedDatabase result;
    const Result<std::optional<RestoredBackup>> restored = restoreIfMissing(paths);
    if (!restored) return restored.failure();
    result.restored = *restored;
    if (Result<> created = createIfMissing(paths); !created) return created.failure();
    HealthReport report{Health::healthy, {}};
    result.database = openIfHealthy(paths, report);
    if (report.health == Health::damaged) {
        const Result<fs::path> keptAs = SetDamagedStoreAside(paths, std::time(nullptr));
        if (!keptAs)
            return Fail(Concat("preferences ", Quoted(paths.database), " are damaged (", report.detail,
                               ") and could not be set aside: ", keptAs.error()));
        result.restored = restoreOrStartFresh(
            paths, Concat("preferences ", Quoted(paths.database), " were damaged (", report.detail,
                          "); the damaged file is kept as ", Quoted(*keptAs)));
        if (Result<> created = createIfMissing(paths); !created) return created.failure();
        result.database = openIfHealthy(paths, report);
    }
    if (!result.database)
        return Fail(Concat("cannot open preferences ", Quoted(paths.database), ": ", report.detail));
    return result;
}

} // namespace engine::prefs
