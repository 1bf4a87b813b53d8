#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// Reads a configuration file whose top level must be a JSON object, through the checked input path.
// On failure returns false with "FILE: what is wrong" (where it is, for a parse error) in `error`.
bool ReadJsonObjectFile(const std::filesystem::path& file, nlohmann::json& root, std::string& error);
