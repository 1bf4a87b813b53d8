#include "engine/prefs/sqlite_database.h"

#include "engine/prefs/message_text.h"

#include <sqlite3.h>
#include <utility>

namespace engine::prefs {

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase() { Close(); }

SqliteDatabase SqliteDatabase::Open(const std::filesystem::path& file, int flags, std::string& error) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    SqliteDatabase database(handle);
    if (rc != SQLITE_OK) {
        error = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        database.Close();
        return database;
    }
    sqlite3_extended_result_codes(handle, 1);
    return database;
}

SqliteDatabase SqliteDatabase::OpenInMemory(std::string& error) {
    return Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

bool SqliteDatabase::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : LastError();
    sqlite3_free(message);
    return false;
}

bool SqliteDatabase::QueryText(const char* sql, std::string& result, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = LastError();
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        error = rc == SQLITE_DONE ? Concat("no result from ", sql) : LastError();
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW;
}

std::string SqliteDatabase::LastError() const { return handle_ ? sqlite3_errmsg(handle_) : "no connection"; }

void SqliteDatabase::Close() {
    if (handle_) sqlite3_close_v2(std::exchange(handle_, nullptr));
}

} // namespace engine::prefs
