#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine::prefs {

// Owns one SQLite connection and closes it on destruction.
class SqliteDatabase {
  public:
    SqliteDatabase() = default;
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // `flags` are SQLITE_OPEN_* values.
    static Result<SqliteDatabase> Open(const std::filesystem::path& file, int flags);
    static Result<SqliteDatabase> OpenInMemory();

    explicit operator bool() const { return handle_ != nullptr; }
    sqlite3* handle() const { return handle_; }

    // Runs statements that return no rows of interest (pragmas, schema).
    Result<> Execute(const char* sql);
    // Runs a single-row, single-column statement such as `PRAGMA journal_mode=WAL` and returns its text.
    Result<std::string> QueryText(const char* sql);
    std::string lastError() const;

    void Close();

  private:
    explicit SqliteDatabase(sqlite3* handle) : handle_(handle) {}

    sqlite3* handle_ = nullptr;
};

} // namespace engine::prefs
