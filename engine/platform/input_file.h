#pragma once

#include "engine/core/result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The most an input file (content, configuration, language, script) may hold unless its reader says
// otherwise: far above any real one, small enough that a wrong path cannot swallow the memory.
inline constexpr std::size_t kInputFileCap = 8u << 20;

// Whether the name "-" means standard input (scripts) or a file called "-".
enum class StandardInput { refused, allowed };

// Reads a whole input file: its text, or "FILE: what is wrong". Regular files only (a folder, FIFO or
// device is refused without waiting on it), at most `maxBytes`. With StandardInput::allowed, "-" reads
// standard input under the same cap. A file that does not exist is told apart by IsMissingFile, for
// readers that fall back to defaults.
Result<std::string> ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes = kInputFileCap,
                                  StandardInput standardInput = StandardInput::refused);

// Whether a read failed because the file does not exist.
template <class T>
bool IsMissingFile(const Result<T>& read) {
    return read.code() == std::errc::no_such_file_or_directory;
}

// `value` for an error message: at most `maxChars` characters, then "...".
std::string CutForMessage(std::string_view value, std::size_t maxChars = 60);

} // namespace engine
