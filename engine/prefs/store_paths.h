#pragma once

#include <filesystem>
#include <string_view>

namespace engine::prefs {

// The files the preference store keeps in the data folder.
struct StorePaths {
    explicit StorePaths(const std::filesystem::path& dataDir)
        : dir(dataDir), database(dataDir / "prefs.db"), restoreInProgress(dataDir / "prefs.db.partial"),
          backup(dataDir / "prefs.backup.db"), previousBackup(dataDir / "prefs.backup.previous.db"),
          backupInProgress(dataDir / "prefs.backup.db.partial"), lock(dataDir / "prefs.lock") {}

    std::filesystem::path dir;
    std::filesystem::path database;
    std::filesystem::path restoreInProgress;
    std::filesystem::path backup;         // the newest
    std::filesystem::path previousBackup; // the one before it
    std::filesystem::path backupInProgress;
    std::filesystem::path lock;
};

// SQLite keeps its write-ahead log and shared-memory index beside the database as <name>-wal, <name>-shm.
inline std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

} // namespace engine::prefs
