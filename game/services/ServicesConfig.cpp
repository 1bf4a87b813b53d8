#include "game/services/ServicesConfig.h"

#include "engine/net/key_pin.h"
#include "engine/platform/json_file.h"
#include "engine/remote_config/file_backend.h"
#include "engine/remote_config/remote_config.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

engine::Result<> readFile(const json& section, const std::filesystem::path& folder, ServicesConfig& out) {
    if (!section.contains("file") || !section["file"].is_string() ||
        section["file"].get<std::string>().empty())
        return engine::Fail("remoteConfig.file must name the file of remote values");
    out.remoteConfigFile = folder / section["file"].get<std::string>();
    return engine::Ok();
}

engine::Result<> readPositive(const json& section, const char* key, long& out) {
    if (!section.contains(key)) return engine::Ok();
    if (!section[key].is_number_integer() || section[key].get<long>() <= 0)
        return engine::Fail(std::string("remoteConfig.") + key + " must be a whole number above 0");
    out = section[key].get<long>();
    return engine::Ok();
}

engine::Result<> readServer(const json& section, engine::HttpsBackendSettings& server) {
    if (!section.contains("url") || !section["url"].is_string() ||
        !section["url"].get<std::string>().starts_with("https://"))
        return engine::Fail("remoteConfig.url must be an https:// address");
    server.url = section["url"].get<std::string>();
    if (!section.contains("pins") || !section["pins"].is_array() || section["pins"].empty())
        return engine::Fail(
            "remoteConfig.pins must list the server's pinned key (and its successor while it is rotated)");
    for (const json& pin : section["pins"]) {
        const engine::Result<> usable = pin.is_string() ? engine::IsPinText(pin.get<std::string>())
                                                        : engine::Fail("each pin must be a string");
        if (!usable) return engine::Fail("remoteConfig.pins: " + usable.error());
        server.pins.push_back(pin.get<std::string>());
    }
    long seconds = server.limits.totalTimeoutMs / 1000, bytes = long(server.limits.maxBytes);
    if (engine::Result<> read = readPositive(section, "timeoutSeconds", seconds); !read) return read;
    if (engine::Result<> read = readPositive(section, "maxBytes", bytes); !read) return read;
    server.limits.totalTimeoutMs = seconds * 1000;
    server.limits.connectTimeoutMs = std::min(server.limits.connectTimeoutMs, server.limits.totalTimeoutMs);
    server.limits.maxBytes = std::size_t(bytes);
    return engine::Ok();
}

engine::Result<> readRemoteConfig(const json& section, const std::filesystem::path& folder,
                                  ServicesConfig& out) {
    static const char* known[] = {"backend", "file", "url", "pins", "timeoutSeconds", "maxBytes"};
    if (!section.is_object()) return engine::Fail("remoteConfig must be an object");
    for (const auto& [key, _] : section.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            return engine::Fail("remoteConfig." + key + " is not a known setting");
    const std::string backend = section.contains("backend") && section["backend"].is_string()
                                    ? section["backend"].get<std::string>()
                                    : std::string();
    out.remoteConfigBackend = backend;
    if (backend == "none") return engine::Ok();
    if (backend == "file") return readFile(section, folder, out);
    if (backend == "https") return readServer(section, out.remoteConfigServer);
    return engine::Fail("remoteConfig.backend must be \"none\", \"file\" or \"https\"");
}

} // namespace

engine::Result<ServicesConfig> ServicesConfig::Load(const std::filesystem::path& file) {
    const engine::Result<json> root = engine::ReadJsonFile(file);
    if (!root) return root.failure();
    ServicesConfig loaded;
    if (root->contains("remoteConfig"))
        if (const engine::Result<> read =
                readRemoteConfig(root->at("remoteConfig"), file.parent_path(), loaded);
            !read)
            return engine::Fail(file.string() + ": " + read.error());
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
