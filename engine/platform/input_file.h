#pragma once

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

// What reading an input file gave.
struct InputFile {
    std::string text;
    std::string error;    // empty when read; otherwise "FILE: what is wrong"
    bool missing = false; // the file does not exist (a reader with defaults may use them)
    bool ok() const { return error.empty(); }
};

// Reads a whole input file: regular files only (a folder, FIFO or device is refused without waiting
// on it), at most `maxBytes`. With StandardInput::allowed, "-" reads standard input under the same cap.
InputFile ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes = kInputFileCap,
                        StandardInput standardInput = StandardInput::refused);

// `value` for an error message: at most `maxChars` characters, then "...".
std::string CutForMessage(std::string_view value, std::size_t maxChars = 60);

} // namespace engine
