#include "engine/prefs/database_health.h"

#include <sqlite3.h>

namespace engine::prefs {
namespace {

bool isDamageCode(int rc) {
    // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

HealthReport fromErrorCode(sqlite3* database, int rc) {
    return {isDamageCode(rc) ? Health::damaged : Health::unreadable, sqlite3_errmsg(database)};
}

} // namespace

HealthReport CheckHealth(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fromErrorCode(database, rc);

    HealthReport report{Health::healthy, {}};
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const std::string line = text ? text : "";
        // Later rows are still read, but only the first problem becomes the detail.
        if (line != "ok" && report.health == Health::healthy) report = {Health::damaged, line};
    }
    // A failed step overrides whatever the rows said.
    if (rc != SQLITE_DONE) report = fromErrorCode(database, rc);
    sqlite3_finalize(statement);
    return report;
}

} // namespace engine::prefs
