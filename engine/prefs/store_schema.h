#pragma once

namespace engine::prefs {

// STRICT with ANY keeps each value's own type: "123" stays a string and never becomes the number 123.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
inline constexpr const char* kSelectValue = "SELECT value FROM prefs WHERE key = ?1";
inline constexpr const char* kUpsertValue =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
inline constexpr const char* kDeleteAll = "DELETE FROM prefs";

} // namespace engine::prefs
