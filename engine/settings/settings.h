#pragma once

#include "engine/settings/player_settings.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The player's settings of this run, process-wide like the player: read once from the data folder's
// settings.json (Session does it), changed by the settings screens and the camera key, and written
// back at once after every change. Readers ask current(); code that applies a setting as it changes
// (the mixer's volumes) adds a listener.
class Settings {
  public:
    inline static constexpr const char* kFile = "settings.json";

    static const PlayerSettings& current();

    // Reads `file` and keeps writing changes to it. A missing file leaves the defaults (it is written
    // on the first change); every problem with the file goes to the log as one warning line naming
    // the file, and is also returned.
    static std::vector<std::string> Load(const std::filesystem::path& file);

    // Applies `edit` to the settings, tells the listeners and writes the file when it changed.
    static void Change(const std::function<void(PlayerSettings&)>& edit);

    using Listener = std::function<void(const PlayerSettings&)>;
    static std::size_t AddListener(Listener listener);
    static void RemoveListener(std::size_t id);

    // Back to the defaults with no file and no listeners (tests).
    static void Reset();
};

} // namespace engine
