#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// Reads a content file whose top level must be a JSON object. On failure returns false with
// "FILE: cannot be read" or "FILE: not a JSON object" in `error`.
bool ReadJsonObjectFile(const std::filesystem::path& file, nlohmann::json& root, std::string& error);
