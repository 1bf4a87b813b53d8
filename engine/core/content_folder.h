#pragma once

#include <filesystem>

namespace engine {

// The folder the game's content (missions, levels, cars, languages, configuration) is read from.
// Unless set, it is the one found beside the running program (FindContentFolder); empty when there
// is none.
const std::filesystem::path& ContentFolder();
void SetContentFolder(std::filesystem::path folder);

// A content folder holds the game's configuration file, config.json.
bool IsContentFolder(const std::filesystem::path& folder);

// The content of a program in `programFolder` or a folder above it: share/towline of an install
// (the program in bin/), or content/ of the source tree or build folder. Empty when there is none.
std::filesystem::path FindContentFolder(const std::filesystem::path& programFolder);

// The folder of the running program's file.
std::filesystem::path RunningProgramFolder();

} // namespace engine
