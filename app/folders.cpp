/*
 * Works out the settings, data and state folders from the environment, and moves files left by the
 * one-folder layout to where they now belong. The move takes the folders as already chosen and
 * works file by file, so one failure does not stop the rest. The log is itself among the files
 * moved, so what happened is handed back as lines for the caller to log.
 */
#include "app/folders.h"

#include "engine/platform/file_write.h"
#include "engine/platform/input_file.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it holds an absolute path.
fs::path xdgFolder(const char* variable, const fs::path& home, const char* underHome) {
    // With XDG_CONFIG_HOME=/cfg the result is /cfg/towline; unset, empty or relative, it is
    // .config/towline under the home folder.
    if (const char* value = std::getenv(variable); value && *value && fs::path(value).is_absolute())
        return fs::path(value) / "towline";
    return home / underHome / "towline";
}

// Renames `from` to `to`, copying where they are on different file systems; the original stays
// unless the copy is whole.
engine::Result<> moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return engine::Ok();
    // Only a move between file systems is worth retrying as a copy; any other error is returned as
    // it is.
    if (ec != std::errc::cross_device_link) return engine::Fail(ec.message());
    const engine::Result<std::string> old = engine::ReadInputFile(from);
    if (!old) return old.failure();
    if (engine::Result<> written = engine::WriteFileAtomically(to, *old); !written) return written;
    // The original goes only after the whole copy is written. A failed removal is ignored, since
    // the file is already in its new place.
    fs::remove(from, ec);
    return engine::Ok();
}

} // namespace

Folders DefaultFolders() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as none, and the XDG variables are then not consulted.
    if (!home || !*home) return OneFolder(fs::current_path() / "towline-data");
    return {xdgFolder("XDG_CONFIG_HOME", home, ".config"), xdgFolder("XDG_DATA_HOME", home, ".local/share"),
            xdgFolder("XDG_STATE_HOME", home, ".local/state")};
}

Folders OneFolder(const fs::path& folder) { return {folder, folder, folder}; }

std::vector<engine::LogLine> MoveFromOneFolderLayout(const Folders& folders) {
    std::vector<engine::LogLine> report;
    const auto move = [&](const char* name, const fs::path& to, const char* what) {
        std::error_code ec;
        const fs::path from = folders.data / name;
        // When all kinds share one folder there is nothing to move. The status is that of the
        // entry itself, so a symbolic link is left alone, as is a missing file, without a report.
        if (to == folders.data || !fs::is_regular_file(fs::symlink_status(from, ec))) return;
        // A rename would replace an existing file, so this check must come first. Even a dangling
        // link counts as the folder having its own.
        if (fs::exists(fs::symlink_status(to / name, ec))) {
            report.push_back(
                {engine::LogLevel::debug,
                 "left the old " + from.string() + " where it is: the " + what + " folder has its own"});
            return;
        }
        if (const engine::Result<> moved = moveFile(from, to / name))
            report.push_back({engine::LogLevel::info, "moved " + from.string() + " to the " + what +
                                                          " folder, " + (to / name).string()});
        else
            report.push_back({engine::LogLevel::warning, "cannot move " + from.string() + " to " +
                                                             (to / name).string() + ": " + moved.error()});
    };
    for (const char* name : {"window.json", "controls.json", "settings.json"})
        move(name, folders.settings, "settings");
    move(kLogFileName, folders.state, "log");
    return report;
}
