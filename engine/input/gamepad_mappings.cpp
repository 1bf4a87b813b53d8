/*
 * Feeds a text file of pad mappings to SDL line by line, dropping blanks, comments and other
 * platforms' lines first, and collects refusals as messages instead of stopping.
 */
#include "engine/input/gamepad_mappings.h"

#include "engine/platform/input_file.h"

#include <SDL.h>
#include <sstream>

namespace engine {
namespace {

bool forAnotherPlatform(const std::string& line) {
    const auto at = line.find("platform:");
    if (at == std::string::npos) return false;
    // The 9 is the length of "platform:". Without a following comma the count becomes huge and
    // substr stops at the end of the line.
    const std::string platform = line.substr(at + 9, line.find(',', at) - at - 9);
    return platform != SDL_GetPlatform();
}

} // namespace

int LoadGamepadMappings(const std::filesystem::path& file, std::vector<std::string>& problems) {
    const Result<std::string> in = ReadInputFile(file);
    if (IsMissingFile(in)) return 0;
    if (!in) {
        problems.push_back(in.error());
        return 0;
    }
    std::istringstream lines(*in);
    std::string line;
    int number = 0, added = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A Windows line ending would otherwise make a blank line look like a mapping.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        if (forAnotherPlatform(line)) continue;
        // SDL returns 1 for a new mapping and 0 for an updated one, so both are counted.
        if (SDL_GameControllerAddMapping(line.c_str()) < 0)
            problems.push_back(file.string() + ": line " + std::to_string(number) +
                               " is not a pad mapping (" + SDL_GetError() + "); the others are used");
        else
            ++added;
    }
    return added;
}

} // namespace engine
