/*
 * Locates the content folder by climbing from the running program's folder, and keeps the result
 * for the whole process until SetContentFolder replaces it.
 */
#include "engine/core/content_folder.h"

#include <system_error>

namespace engine {
namespace {

std::filesystem::path& chosenFolder() {
    static std::filesystem::path folder = FindContentFolder(RunningProgramFolder());
    return folder;
}

} // namespace

const std::filesystem::path& ContentFolder() { return chosenFolder(); }
void SetContentFolder(std::filesystem::path folder) { chosenFolder() = std::move(folder); }

bool IsContentFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error code, a path that can't be examined counts as false instead of throwing.
    return std::filesystem::is_regular_file(folder / "config.json", ec);
}

std::filesystem::path FindContentFolder(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) return {};
    for (std::filesystem::path at = programFolder;; at = at.parent_path()) {
        for (const char* inside : {"share/towline", "content"})
            if (IsContentFolder(at / inside)) return at / inside;
        // The root is its own parent, which ends the climb: from /a/b the folders tried are /a/b,
        // /a and /.
        if (at == at.parent_path()) return {};
    }
}

std::filesystem::path RunningProgramFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty path, for which FindContentFolder returns empty too.
    return ec ? std::filesystem::path() : program.parent_path();
}

} // namespace engine
