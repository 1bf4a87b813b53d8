/*
 * Loads the game's store links and package identifier from JSON into one process-wide object. Load
 * parses the file, lets readGameSection fill a scratch GameConfig that begins with the defaults,
 * and copies it over Current() only when every entry passed. Code that copies values out of
 * Current() therefore has to run after Load to see the file's settings.
 */
#include "game/state/GameConfig.h"

#include "engine/platform/json_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// An absent key succeeds and leaves out untouched, which is how defaults survive. The contains
// test must come first, since indexing a const json object with a missing key is undefined.
engine::Result<> readString(const json& section, const char* key, std::string& out) {
    if (!section.contains(key)) return engine::Ok();
    if (!section[key].is_string() || section[key].get<std::string>().empty())
        return engine::Fail(std::string("game.") + key + " must be a non-empty string");
    out = section[key].get<std::string>();
    return engine::Ok();
}

engine::Result<> readGameSection(const json& section, GameConfig& config) {
    if (!section.is_object()) return engine::Fail("game must be an object");
    static const char* known[] = {"packageIdentifier", "appDetailsLinkPrefix", "storeLinkPrefixes",
                                  "rateUsLink", "moreAppsLink"};
    // Unknown keys are refused so that a misspelt setting fails instead of silently leaving its
    // default. A new setting needs an entry here as well as code to read it.
    for (const auto& [key, _] : section.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            return engine::Fail("game." + key + " is not a known setting");
    for (const auto& [key, target] : {std::pair{"packageIdentifier", &config.packageIdentifier},
                                      {"appDetailsLinkPrefix", &config.appDetailsLinkPrefix},
                                      {"rateUsLink", &config.rateUsLink},
                                      {"moreAppsLink", &config.moreAppsLink}})
        if (engine::Result<> read = readString(section, key, *target); !read) return read;
    if (section.contains("storeLinkPrefixes")) {
        const json& list = section["storeLinkPrefixes"];
        if (!list.is_array() || list.empty())
            return engine::Fail("game.storeLinkPrefixes must be a non-empty list of strings");
        // The list from the file replaces the default prefixes rather than adding to them.
        config.storeLinkPrefixes.clear();
        for (const json& prefix : list) {
            if (!prefix.is_string()) return engine::Fail("game.storeLinkPrefixes must hold only strings");
            config.storeLinkPrefixes.push_back(prefix.get<std::string>());
        }
    }
    return engine::Ok();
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
    if (root->contains("game"))
        if (const engine::Result<> read = readGameSection(root->at("game"), loaded); !read)
            return engine::Fail(file.string() + ": " + read.error());
    // Reached only without errors, so a half-read section never shows in Current().
    Current() = loaded;
    return engine::Ok();
}
