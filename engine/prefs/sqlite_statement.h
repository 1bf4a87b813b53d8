#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs {

// A statement prepared once and reused; values are always bound, never spliced into the SQL text.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    Result<> Prepare(sqlite3* database, std::string_view sql);

    // Text is borrowed, not copied: the caller keeps it alive until Reset().
    void BindText(int index, std::string_view text);
    void BindInt(int index, int value);
    // Returns SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    int columnType(int column) const;
    std::int64_t columnInt64(int column) const;
    std::string columnText(int column) const;

  private:
    sqlite3_stmt* handle_ = nullptr;
};

// Resets a statement when leaving scope, so borrowed bindings never outlive the call that made them.
class ResetOnExit {
  public:
    explicit ResetOnExit(SqliteStatement& statement) : statement_(statement) {}
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;
    ~ResetOnExit() { statement_.Reset(); }

  private:
    SqliteStatement& statement_;
};

} // namespace engine::prefs
