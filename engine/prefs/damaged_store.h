#pragma once

#include "engine/core/result.h"
#include "engine/prefs/store_paths.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs {

// Renames a damaged database and its -wal/-shm files to prefs.damaged-<local time>.db so that nothing is
// lost and a stale log can never be replayed into the store that replaces it. Returns the new name of
// the database file; on failure nothing is renamed.
Result<std::filesystem::path> SetDamagedStoreAside(const StorePaths& paths, std::time_t now);

} // namespace engine::prefs
