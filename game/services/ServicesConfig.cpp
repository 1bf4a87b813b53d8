#include "game/services/ServicesConfig.h"

#include "engine/remote_config/file_backend.h"
#include "engine/remote_config/remote_config.h"
#include "game/state/json_object_file.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

bool readRemoteConfig(const json& section, const std::filesystem::path& folder, ServicesConfig& out,
                      std::string& what) {
    if (!section.is_object()) {
        what = "remoteConfig must be an object";
        return false;
    }
    for (const auto& [key, _] : section.items())
        if (key != "backend" && key != "file") {
            what = "remoteConfig." + key + " is not a known setting";
            return false;
        }
    if (!section.contains("backend") || !section["backend"].is_string()) {
        what = "remoteConfig.backend must be \"none\" or \"file\"";
        return false;
    }
    out.remoteConfigBackend = section["backend"].get<std::string>();
    if (out.remoteConfigBackend == "none") return true;
    if (out.remoteConfigBackend != "file") {
        what = "remoteConfig.backend must be \"none\" or \"file\", not \"" + out.remoteConfigBackend + "\"";
        return false;
    }
    if (!section.contains("file") || !section["file"].is_string() ||
        section["file"].get<std::string>().empty()) {
        what = "remoteConfig.file must name the file of remote values";
        return false;
    }
    out.remoteConfigFile = folder / section["file"].get<std::string>();
    return true;
}

} // namespace

bool ServicesConfig::Load(const std::filesystem::path& file, ServicesConfig& out, std::string& error) {
    json root;
    if (!ReadJsonObjectFile(file, root, error)) return false;
    ServicesConfig loaded;
    if (root.contains("remoteConfig")) {
        std::string what;
        if (!readRemoteConfig(root["remoteConfig"], file.parent_path(), loaded, what)) {
            error = file.string() + ": " + what;
            return false;
        }
    }
    out = loaded;
    return true;
}

void ServicesConfig::Install(engine::World& world) const {
    if (remoteConfigBackend == "file")
        engine::RemoteConfigOf(world).SetBackend(std::make_unique<engine::FileBackend>(remoteConfigFile));
    else
        engine::RemoteConfigOf(world).SetBackend(nullptr);
}
