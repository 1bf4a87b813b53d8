#pragma once

#include "engine/prefs/sqlite_database.h"
#include "engine/prefs/store_paths.h"

#include <string>

namespace engine::prefs {

// Opens the live database after checking its integrity. A damaged one is set aside and replaced by the
// backup, or by a fresh store when no usable backup exists; either case is logged as an error. Returns a
// closed connection and sets `error` only when the store cannot be opened at all (I/O, permissions).
SqliteDatabase OpenCheckedDatabase(const StorePaths& paths, std::string& error);

} // namespace engine::prefs
