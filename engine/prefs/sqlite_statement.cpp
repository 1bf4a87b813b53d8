/*
 * Manages one prepared statement through its cycle: Prepare once, then bind, Step, read the
 * columns, and Reset before the next use. Column values are only there between a Step that gave a
 * row and the following Reset.
 */
#include "engine/prefs/sqlite_statement.h"

#include <sqlite3.h>

namespace engine::prefs {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(handle_); }

Result<> SqliteStatement::Prepare(sqlite3* database, std::string_view sql) {
    // Finalizing null does nothing, so this serves a first Prepare as well as a repeated one.
    sqlite3_finalize(handle_);
    handle_ = nullptr;
    const int rc = sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &handle_, nullptr);
    if (rc == SQLITE_OK) return Ok();
    return Fail(sqlite3_errmsg(database));
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty key must stay an empty string.
    static constexpr char kEmpty[] = "";
    const char* data = text.empty() ? kEmpty : text.data();
    sqlite3_bind_text64(handle_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int value) { sqlite3_bind_int(handle_, index, value); }

int SqliteStatement::Step() { return sqlite3_step(handle_); }

void SqliteStatement::Reset() {
    sqlite3_reset(handle_);
    // sqlite3_reset keeps the bindings, so without this the statement would go on pointing at
    // borrowed text.
    sqlite3_clear_bindings(handle_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(handle_, column); }

std::int64_t SqliteStatement::columnInt64(int column) const { return sqlite3_column_int64(handle_, column); }

std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
    // Asked after the text, since fetching the text may convert the value and change its size.
    const int size = sqlite3_column_bytes(handle_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

} // namespace engine::prefs
