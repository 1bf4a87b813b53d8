/*
 * Overwrites one open SQLite database with another through the backup API.
 */
#include "engine/prefs/database_copy.h"

#include <sqlite3.h>

namespace engine::prefs {

Result<> CopyDatabase(sqlite3* from, sqlite3* into) {
    sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
    if (!backup) return Fail(sqlite3_errmsg(into));
    // -1 copies all pages in one call, which reports success as SQLITE_DONE.
    const int stepResult = sqlite3_backup_step(backup, -1);
    // Finish releases the backup, so it runs after a failed step too.
    const int finishResult = sqlite3_backup_finish(backup);
    if (stepResult == SQLITE_DONE && finishResult == SQLITE_OK) return Ok();
    return Fail(stepResult != SQLITE_DONE ? sqlite3_errstr(stepResult) : sqlite3_errmsg(into));
}

} // namespace engine::prefs
