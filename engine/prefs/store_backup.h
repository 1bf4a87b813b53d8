#pragma once

#include "engine/core/result.h"
#include "engine/prefs/database_health.h"
#include "engine/prefs/store_paths.h"

#include <ctime>
#include <optional>
#include <string>

struct sqlite3;

namespace engine::prefs {

// Copies the live store to the newest backup; a healthy newest backup becomes the previous one, so two
// generations are kept. The copy is made under a temporary name and renamed into place only once it is
// complete, so a crash never leaves no backup at all. Only call it with a store that has passed its check
// and holds data: a backup is never replaced by an empty store.
Result<> WriteBackup(sqlite3* live, const StorePaths& paths);

// What a restore used: the backup file and when it was made.
struct RestoredBackup {
    std::filesystem::path file;
    std::time_t madeAt;
};

// Creates the live database from the newest backup that passes its check, under a temporary name first,
// so that a crash part way leaves no live file rather than half of one. The live database file must not
// exist. Without a usable backup it fails saying why for each.
Result<RestoredBackup> RestoreNewestBackup(const StorePaths& paths);

} // namespace engine::prefs
