#pragma once

#include "engine/core/result.h"
#include "engine/prefs/sqlite_database.h"
#include "engine/prefs/store_backup.h"
#include "engine/prefs/store_paths.h"

#include <optional>
#include <string>

namespace engine::prefs {

struct CheckedDatabase {
    SqliteDatabase database;
    std::optional<RestoredBackup> restored; // set when a damaged or missing store came back from a backup
};

// Opens the live database after checking its integrity, creating it when the player has none. A damaged
// one (empty, not a database, failing its check) is set aside and replaced by the newest usable backup,
// or by a fresh store when there is none; either case is logged as an error. Fails only when the store
// cannot be opened at all (I/O, permissions).
Result<CheckedDatabase> OpenCheckedDatabase(const StorePaths& paths);

} // namespace engine::prefs
