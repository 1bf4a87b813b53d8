#pragma once

#include <filesystem>
#include <string>

namespace engine::prefs {

// Makes renames and new files in `dir` survive power loss.
bool SyncDirectory(const std::filesystem::path& dir, std::string& error);

} // namespace engine::prefs
