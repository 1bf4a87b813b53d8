#pragma once

#include "engine/prefs/database_health.h"
#include "engine/prefs/store_paths.h"

#include <string>

struct sqlite3;

namespace engine::prefs {

// Replaces the single backup with a copy of the live store. The copy is made under a temporary name and
// renamed over the old backup only once it is complete, so a crash never leaves no backup at all.
bool WriteBackup(sqlite3* live, const StorePaths& paths, std::string& error);

// Whether the backup exists and passes the integrity check.
HealthReport CheckBackup(const StorePaths& paths);

// Creates the live database from the backup, under a temporary name first, so that a crash part way
// leaves no live file rather than half of one. The live database file must not exist.
bool RestoreBackup(const StorePaths& paths, std::string& error);

} // namespace engine::prefs
