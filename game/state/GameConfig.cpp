#include "game/state/GameConfig.h"

#include "engine/platform/json_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

bool readString(const json& section, const char* key, std::string& out, std::string& error) {
    if (!section.contains(key)) return true;
    if (!section[key].is_string() || section[key].get<std::string>().empty()) {
        error = std::string("game.") + key + " must be a non-empty string";
        return false;
    }
    out = section[key].get<std::string>();
    return true;
}

bool readGameSection(const json& section, GameConfig& config, std::string& error) {
    static const char* known[] = {"packageIdentifier", "appDetailsLinkPrefix", "storeLinkPrefixes",
                                  "rateUsLink", "moreAppsLink"};
    for (const auto& [key, _] : section.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            error = "game." + key + " is not a known setting";
            return false;
        }
    if (!readString(section, "packageIdentifier", config.packageIdentifier, error) ||
        !readString(section, "appDetailsLinkPrefix", config.appDetailsLinkPrefix, error) ||
        !readString(section, "rateUsLink", config.rateUsLink, error) ||
        !readString(section, "moreAppsLink", config.moreAppsLink, error))
        return false;
    if (section.contains("storeLinkPrefixes")) {
        const json& list = section["storeLinkPrefixes"];
        if (!list.is_array() || list.empty()) {
            error = "game.storeLinkPrefixes must be a non-empty list of strings";
            return false;
        }
        config.storeLinkPrefixes.clear();
        for (const json& prefix : list) {
            if (!prefix.is_string()) {
                error = "game.storeLinkPrefixes must hold only strings";
                return false;
            }
            config.storeLinkPrefixes.push_back(prefix.get<std::string>());
        }
    }
    return true;
}

} // namespace

GameConfig& GameConfig::Current() {
    static GameConfig config;
    return config;
}

engine::Result<> GameConfig::Load(const std::filesystem::path& file) {
    const engine::Result<json> root = engine::ReadJsonFile(file);
    if (!root) return root.failure();
    GameConfig loaded;
    if (root->contains("game")) {
        std::string what;
        if (!root->at("game").is_object() || !readGameSection(root->at("game"), loaded, what))
            return engine::Fail(file.string() + ": " + (what.empty() ? "game must be an object" : what));
    }
    Current() = loaded;
    return engine::Ok();
}
