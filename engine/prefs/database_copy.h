#pragma once

#include "engine/core/result.h"

#include <string>

struct sqlite3;

namespace engine::prefs {

// Replaces the whole content of `into` with a consistent snapshot of `from`, through SQLite's online
// backup, so a copy is never taken of a file in the middle of a write.
Result<> CopyDatabase(sqlite3* from, sqlite3* into);

} // namespace engine::prefs
