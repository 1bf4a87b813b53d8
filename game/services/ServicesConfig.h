#pragma once

#include "engine/core/result.h"
#include "engine/remote_config/https_backend.h"

#include <filesystem>
#include <string>

namespace engine {
class World;
}

// Where the remote configuration comes from, from the "remoteConfig" section of content/config.json:
//   "remoteConfig": { "backend": "file", "file": "remote_config.json" }
// "none" (or no section): the game has no remote configuration and its switches stay off; "file": a
// local JSON file of keys and values, named relative to the configuration file's folder; "https": a
// server, with its key pinned:
//   "remoteConfig": { "backend": "https", "url": "https://...", "pins": ["3082010A..."],
//                     "timeoutSeconds": 20, "maxBytes": 65536 }
struct ServicesConfig {
    std::string remoteConfigBackend = "none";
    std::filesystem::path remoteConfigFile;
    engine::HttpsBackendSettings remoteConfigServer;

    // A bad section fails with one line naming the file, the entry and what is wrong.
    static engine::Result<ServicesConfig> Load(const std::filesystem::path& file);
    // Gives the world's remote configuration service its backend.
    void Install(engine::World& world) const;
};
