#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Replaces `file` with `contents` so that a reader, a crash or a power cut sees either the old file
// whole or the new one whole. The bytes go to a temporary file created exclusively, without following
// links, in the same folder; it is synced and renamed over `file`, then the folder is synced. On
// failure nothing is left behind and the old file is untouched. The folder must exist. The error reads
// "cannot write FILE: reason", its code the system's reason (no_space_on_device, read_only_file_system...).
Result<> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

} // namespace engine
