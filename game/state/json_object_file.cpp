#include "game/state/json_object_file.h"

#include <fstream>

bool ReadJsonObjectFile(const std::filesystem::path& file, nlohmann::json& root, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    return true;
}
