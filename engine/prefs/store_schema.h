#pragma once

namespace engine::prefs {

// STRICT with ANY keeps each value's own type: "123" stays a string and never becomes the number 123.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

} // namespace engine::prefs
