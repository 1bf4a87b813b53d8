#pragma once

#include "engine/window/graphics_quality.h"

#include <filesystem>
#include <string>

namespace engine {

// The window's size and mode, and how much is drawn, kept in a small JSON file in the data folder, e.g.
//   { "width": 1280, "height": 720, "fullscreen": false, "quality": "auto" }
// Every key may be left out.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    GraphicsQuality quality = GraphicsQuality::automatic;
};

inline constexpr const char* kWindowSettingsFile = "window.json";

// Reads the settings. A missing file is created with the defaults. A file that cannot be read or
// holds anything but those keys with sensible values gives the defaults and a one-line
// `problem`; that file is left exactly as it is, for the player to mend.
WindowSettings LoadWindowSettings(const std::filesystem::path& file, std::string& problem);

} // namespace engine
