/*
 * Keeps one SQLite connection per object and passes it on by exchanging the handle with null, so a
 * moved-from object has nothing left to close. Opening yields either a ready connection or a
 * failure with SQLite's own message. The query methods read the error text from the same
 * connection, before any clean-up call could change it.
 */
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

Result<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, int flags) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // Taken over before `rc` is checked, because a failed open usually still hands back a handle
    // that has to be closed.
    SqliteDatabase database(handle);
    if (rc != SQLITE_OK) return Fail(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(handle, 1);
    return database;
}

Result<SqliteDatabase> SqliteDatabase::OpenInMemory() {
    return Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Result<> SqliteDatabase::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) == SQLITE_OK) return Ok();
    Failure failure = Fail(message ? message : lastError());
    sqlite3_free(message);
    return failure;
}

Result<std::string> SqliteDatabase::QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK) return Fail(lastError());
    const int rc = sqlite3_step(statement);
    // Starts as a failure whose text is read before the statement is finalized; when a row came,
    // the lines below overwrite it.
    Result<std::string> result = Fail(rc == SQLITE_DONE ? Concat("no result from ", sql) : lastError());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return result;
}

std::string SqliteDatabase::lastError() const { return handle_ ? sqlite3_errmsg(handle_) : "no connection"; }

void SqliteDatabase::Close() {
    // The handle is nulled as it is closed, so a second Close does nothing.
    if (handle_) sqlite3_close_v2(std::exchange(handle_, nullptr));
}

} // namespace engine::prefs
