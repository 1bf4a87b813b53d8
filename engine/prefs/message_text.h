#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs {

// Joins the pieces of a log or error line. Appending piece by piece also sidesteps GCC 12's false
// -Wrestrict on `"literal" + std::string&&`.
template <typename... Pieces>
std::string Concat(const Pieces&... pieces) {
    std::string text;
    (text.append(std::string_view(pieces)), ...);
    return text;
}

inline std::string Quoted(std::string_view text) { return Concat("'", text, "'"); }
inline std::string Quoted(const std::filesystem::path& path) {
    return Quoted(std::string_view(path.native()));
}

} // namespace engine::prefs
