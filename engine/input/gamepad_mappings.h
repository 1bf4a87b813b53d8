#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Adds the pad mappings of a file in SDL's gamecontrollerdb.txt format (one "GUID,name,mapping..." a
// line; blank lines and "#" comments skipped; lines for another platform ignored) for pads SDL does
// not know. A line SDL refuses gives one problem naming the file and the line; the others still
// load. A missing file is no problem. Returns how many mappings were added.
int LoadGamepadMappings(const std::filesystem::path& file, std::vector<std::string>& problems);

} // namespace engine
