#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string>

namespace engine::prefs {

// Makes renames and new files in `dir` survive power loss.
Result<> SyncDirectory(const std::filesystem::path& dir);

} // namespace engine::prefs
