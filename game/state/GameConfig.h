#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string>
#include <vector>

// Configuration values of the game that are not per-scene content: the store links and the app's own
// package identifier. Read from the "game" section of content/config.json.
struct GameConfig {
    std::string packageIdentifier = "com.towline.transport";
    std::string appDetailsLinkPrefix = "market://details?id=";
    std::vector<std::string> storeLinkPrefixes = {"market://details?id=", "market://dev?id="};
    std::string rateUsLink = "market://details?id=com.towline.transport";
    std::string moreAppsLink = "market://dev?id=Towline+Games";

    // The configuration in use. Until Load succeeds it holds the defaults above.
    static GameConfig& Current();
    // Reads the file into Current(). A bad file fails with one line naming the file, the entry and
    // what is wrong, and keeps the defaults.
    static engine::Result<> Load(const std::filesystem::path& file);
};
