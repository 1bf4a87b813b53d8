#pragma once

#include "engine/core/result.h"
#include "engine/window/graphics_quality.h"

#include <filesystem>
#include <string>

namespace engine {

// The window's size and mode, how much is drawn, vertical sync and the size of the UI's text, kept in
// a small JSON file in the settings folder, e.g.
//   { "width": 1280, "height": 720, "fullscreen": false, "quality": "auto", "vsync": true,
//     "textSize": 100 }
// Every key may be left out.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    GraphicsQuality quality = GraphicsQuality::automatic;
    bool vsync = true;
    int textSize = 100; // per cent: 100, 125 or 150

    bool operator==(const WindowSettings&) const = default;
};

inline constexpr const char* kWindowSettingsFile = "window.json";

// Reads the settings. A missing file is created with the defaults. A file that cannot be read or
// holds anything but those keys with sensible values gives the defaults and a warning; that file is
// left exactly as it is, for the player to mend.
Warned<WindowSettings> LoadWindowSettings(const std::filesystem::path& file);
// Writes them whole (a crash leaves the old file or the new one).
Result<> SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

} // namespace engine
