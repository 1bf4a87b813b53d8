#pragma once

#include <string>

struct sqlite3;

namespace engine::prefs {

enum class Health {
    healthy,
    damaged,    // not a database, or fails its integrity check: restore it from the backup
    unreadable, // an I/O or permission problem: leave the file alone and report it
};

struct HealthReport {
    Health health;
    std::string detail; // empty when healthy
};

// Runs SQLite's quick integrity check on an open connection.
HealthReport CheckHealth(sqlite3* database);

} // namespace engine::prefs
