#pragma once

#include "engine/core/log.h"

#include <filesystem>
#include <vector>

// Where the game keeps what it writes, by kind, following the XDG base directories.
struct Folders {
    std::filesystem::path settings; // window.json, controls.json, settings.json
    std::filesystem::path data;     // progress (the preference store) and caches
    std::filesystem::path state;    // the log
};

// $XDG_CONFIG_HOME/towline, $XDG_DATA_HOME/towline and $XDG_STATE_HOME/towline, each defaulting to
// its place under $HOME; without a home, one folder towline-data in the working folder.
Folders DefaultFolders();
// Everything in `folder`, as --data-dir asks.
Folders OneFolder(const std::filesystem::path& folder);

// A player from before the split has the settings files and the log in the data folder: they are
// moved to their own folders, each only where that folder does not have one yet. Returns a line for
// the log about each file moved (or left where it was).
std::vector<engine::LogLine> MoveFromOneFolderLayout(const Folders& folders);

inline constexpr const char* kLogFileName = "towline.log";
