#include "game/services/ServicesConfig.h"

#include "engine/net/key_pin.h"
#include "engine/platform/json_file.h"
#include "engine/remote_config/file_backend.h"
#include "engine/remote_config/remote_config.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

bool readFile(const json& section, const std::filesystem::path& folder, ServicesConfig& out,
              std::string& what) {
    if (!section.contains("file") || !section["file"].is_string() ||
        section["file"].get<std::string>().empty()) {
        what = "remoteConfig.file must name the file of remote values";
        return false;
    }
    out.remoteConfigFile = folder / section["file"].get<std::string>();
    return true;
}

bool readPositive(const json& section, const char* key, long& out, std::string& what) {
    if (!section.contains(key)) return true;
    if (!section[key].is_number_integer() || section[key].get<long>() <= 0) {
        what = std::string("remoteConfig.") + key + " must be a whole number above 0";
        return false;
    }
    out = section[key].get<long>();
    return true;
}

bool readServer(const json& section, engine::HttpsBackendSettings& server, std::string& what) {
    if (!section.contains("url") || !section["url"].is_string() ||
        !section["url"].get<std::string>().starts_with("https://")) {
        what = "remoteConfig.url must be an https:// address";
        return false;
    }
    server.url = section["url"].get<std::string>();
    if (!section.contains("pins") || !section["pins"].is_array() || section["pins"].empty()) {
        what = "remoteConfig.pins must list the server's pinned key (and its successor while it is rotated)";
        return false;
    }
    for (const json& pin : section["pins"]) {
        const engine::Result<> usable = pin.is_string() ? engine::IsPinText(pin.get<std::string>())
                                                        : engine::Fail("each pin must be a string");
        if (!usable) {
            what = "remoteConfig.pins: " + usable.error();
            return false;
        }
        server.pins.push_back(pin.get<std::string>());
    }
    long seconds = server.limits.totalTimeoutMs / 1000, bytes = long(server.limits.maxBytes);
    if (!readPositive(section, "timeoutSeconds", seconds, what) ||
        !readPositive(section, "maxBytes", bytes, what))
        return false;
    server.limits.totalTimeoutMs = seconds * 1000;
    server.limits.connectTimeoutMs = std::min(server.limits.connectTimeoutMs, server.limits.totalTimeoutMs);
    server.limits.maxBytes = std::size_t(bytes);
    return true;
}

bool readRemoteConfig(const json& section, const std::filesystem::path& folder, ServicesConfig& out,
                      std::string& what) {
    static const char* known[] = {"backend", "file", "url", "pins", "timeoutSeconds", "maxBytes"};
    if (!section.is_object()) {
        what = "remoteConfig must be an object";
        return false;
    }
    for (const auto& [key, _] : section.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            what = "remoteConfig." + key + " is not a known setting";
            return false;
        }
    const std::string backend = section.contains("backend") && section["backend"].is_string()
                                    ? section["backend"].get<std::string>()
                                    : std::string();
    out.remoteConfigBackend = backend;
    if (backend == "none") return true;
    if (backend == "file") return readFile(section, folder, out, what);
    if (backend == "https") return readServer(section, out.remoteConfigServer, what);
    what = "remoteConfig.backend must be \"none\", \"file\" or \"https\"";
    return false;
}

} // namespace

engine::Result<ServicesConfig> ServicesConfig::Load(const std::filesystem::path& file) {
    const engine::Result<json> root = engine::ReadJsonFile(file);
    if (!root) return root.failure();
    ServicesConfig loaded;
    if (root->contains("remoteConfig")) {
        std::string what;
        if (!readRemoteConfig(root->at("remoteConfig"), file.parent_path(), loaded, what))
            return engine::Fail(file.string() + ": " + what);
    }
    return loaded;
}

void ServicesConfig::Install(engine::World& world) const {
    if (remoteConfigBackend == "file")
        engine::RemoteConfigOf(world).SetBackend(std::make_unique<engine::FileBackend>(remoteConfigFile));
    else if (remoteConfigBackend == "https")
        engine::RemoteConfigOf(world).SetBackend(
            std::make_unique<engine::HttpsBackend>(world, remoteConfigServer));
    else
        engine::RemoteConfigOf(world).SetBackend(nullptr);
}
