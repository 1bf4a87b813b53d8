/*
 * Loads the optional "promo" object of a JSON file into the one PromoConfig that the process
 * shares. The section is read into a fresh object, and the shared settings and the two pins in
 * ForceAcceptAll are replaced after it has been accepted as a whole. A failed load therefore
 * leaves the earlier values in force.
 */
#include "game/promo/PromoConfig.h"

#include "engine/net/key_pin.h"
#include "engine/platform/json_file.h"
#include "game/promo/ForceAcceptAll.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// `out` is assigned after both checks, so a refused pin leaves it as it was.
engine::Result<> readPin(const json& value, const std::string& key, std::string& out) {
    if (!value.is_string()) return engine::Fail("promo." + key + " must be a string");
    if (const engine::Result<> usable = engine::IsPinText(value.get<std::string>()); !usable)
        return engine::Fail("promo." + key + ": " + usable.error());
    out = value.get<std::string>();
    return engine::Ok();
}

engine::Result<> readSection(const json& section, PromoConfig& out) {
    for (const auto& [key, value] : section.items()) {
        if (key == "descriptorUrl") {
            if (!value.is_string() ||
                (!value.get<std::string>().empty() &&
                 (!value.get<std::string>().starts_with("https://") || value.get<std::string>().size() <= 8)))
                return engine::Fail("promo.descriptorUrl must be an https:// address (or empty for none)");
            out.descriptorUrl = value.get<std::string>();
        } else if (key == "pinnedKey" || key == "backupPinnedKey") {
            if (engine::Result<> pin =
                    readPin(value, key, key == "pinnedKey" ? out.pinnedKey : out.backupPinnedKey);
                !pin)
                return pin;
        } else if (key == "logOn") {
            if (!value.is_boolean()) return engine::Fail("promo.logOn must be true or false");
            out.logOn = value.get<bool>();
        } else {
            // An unknown key fails the load, so a misspelt setting is reported and not silently
            // left at its default.
            return engine::Fail("promo." + key + " is not a known setting");
        }
    }
    return engine::Ok();
}

} // namespace

PromoConfig& PromoConfig::Current() {
    static PromoConfig config;
    return config;
}

engine::Result<> PromoConfig::Load(const std::filesystem::path& file) {
    const engine::Result<json> root = engine::ReadJsonFile(file);
    if (!root) return root.failure();
    PromoConfig loaded;
    // Without a "promo" object the load succeeds and puts the defaults in place, replacing
    // settings from an earlier load.
    if (root->contains("promo")) {
        if (!root->at("promo").is_object()) return engine::Fail(file.string() + ": promo must be an object");
        if (const engine::Result<> read = readSection(root->at("promo"), loaded); !read)
            return engine::Fail(file.string() + ": " + read.error());
    }
    Current() = loaded;
    ForceAcceptAll::PUB_KEY = loaded.pinnedKey;
    ForceAcceptAll::BACKUP_PUB_KEY = loaded.backupPinnedKey;
    return engine::Ok();
}
