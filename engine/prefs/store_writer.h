#pragma once

#include "engine/core/result.h"
#include "engine/prefs/sqlite_statement.h"
#include "engine/prefs/unsaved_writes.h"

#include <string>

struct sqlite3;

namespace engine::prefs {

// The statements that apply the game's writes on one connection.
class StoreWriter {
  public:
    Result<> Prepare(sqlite3* database);
    // Returns SQLITE_DONE once applied, or SQLite's error code.
    int Apply(const StoreWrite& write);

  private:
    SqliteStatement upsert_;
    SqliteStatement deleteAll_;
};

} // namespace engine::prefs
