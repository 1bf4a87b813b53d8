/*
 * Adapts the engine's JSON reader to a bool result with output parameters; root is written only on
 * success and error only on failure.
 */
#include "game/state/json_object_file.h"

#include "engine/platform/json_file.h"

bool ReadJsonObjectFile(const std::filesystem::path& file, nlohmann::json& root, std::string& error) {
    engine::JsonFile read = engine::ReadJsonFile(file);
    if (!read.ok()) {
        error = std::move(read.error);
        return false;
    }
    root = std::move(read.value);
    return true;
}
