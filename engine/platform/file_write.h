#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// What became of a file write.
struct FileWriteResult {
    std::string error;    // empty when written; otherwise "cannot write FILE: reason"
    std::error_code code; // the system's reason when it failed (no_space_on_device, read_only_file_system...)
    bool ok() const { return error.empty(); }
};

// Replaces `file` with `contents` so that a reader, a crash or a power cut sees either the old file
// whole or the new one whole. The bytes go to a temporary file created exclusively, without following
// links, in the same folder; it is synced and renamed over `file`, then the folder is synced. On
// failure nothing is left behind and the old file is untouched. The folder must exist.
FileWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

} // namespace engine
