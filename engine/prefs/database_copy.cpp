#include "engine/prefs/database_copy.h"

#include <sqlite3.h>

namespace engine::prefs {

bool CopyDatabase(sqlite3* from, sqlite3* into, std::string& error) {
    sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
    if (!backup) {
        error = sqlite3_errmsg(into);
        return false;
    }
    const int stepResult = sqlite3_backup_step(backup, -1);
    const int finishResult = sqlite3_backup_finish(backup);
    if (stepResult == SQLITE_DONE && finishResult == SQLITE_OK) return true;
    error = stepResult != SQLITE_DONE ? sqlite3_errstr(stepResult) : sqlite3_errmsg(into);
    return false;
}

} // namespace engine::prefs
