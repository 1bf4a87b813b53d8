#pragma once

#include "engine/core/system.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class World;

// How long the screen may stay idle before it dims; the two special values mean "never" and
// "whatever the system is set to".
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
} // namespace SleepTimeout

// What the game asked of the screen. The window code applies it; a headless run just keeps it.
struct ScreenSettings {
    glm::ivec2 resolution{1280, 720}; // pixels
    bool fullScreen = false;
    int sleepTimeout = SleepTimeout::SystemSetting; // seconds, or a SleepTimeout value
};

// The desktop window's own options, which the player sets on the window settings page.
struct WindowOptions {
    bool fullscreen = false;
    glm::ivec2 size{1280, 720};   // the window's, when not full screen
    std::string quality = "auto"; // graphics quality: "auto", "high" or "low"
    bool vsync = true;
    int textSize = 100; // per cent: 100, 125 or 150

    bool operator==(const WindowOptions&) const = default;
};

// The screen of one world: the size the UI lays out to and the settings the game requested.
//
// `currentResolution` is the size of the display itself (the monitor, or the phone's panel); it is
// what the game scales its resolution from, so asking for 80 % of it twice does not shrink the picture
// twice. `screenSize` is the drawable size in pixels: headless it follows SetResolution at once; in a
// window run the window code reports the real size with SetScreenSize.
class Display : public System {
  public:
    glm::ivec2 screenSize() const { return screenSize_; }
    glm::ivec2 currentResolution() const { return currentResolution_; }
    const ScreenSettings& settings() const { return settings_; }

    void SetResolution(int width, int height, bool fullScreen);
    void SetSleepTimeout(int timeout);

    // The window code's side: the drawable size and the display's own size.
    void SetScreenSize(glm::ivec2 pixels);
    void SetCurrentResolution(glm::ivec2 pixels);

    // Called (on the main thread, at once) whenever the settings change, so a window can apply them.
    std::vector<std::function<void(const ScreenSettings&)>> onSettingsChanged;

    const WindowOptions& windowOptions() const { return options_; }
    // A change is applied by the window at once (through onWindowOptionsChanged) and kept.
    void SetWindowOptions(const WindowOptions& options);
    // The window code's side: what it opened with, without telling anyone.
    void InitWindowOptions(const WindowOptions& options) { options_ = options; }
    std::vector<std::function<void(const WindowOptions&)>> onWindowOptionsChanged;

  private:
    void notify();

    glm::ivec2 screenSize_{1280, 720};
    glm::ivec2 currentResolution_{1280, 720};
    ScreenSettings settings_;
    WindowOptions options_;
};

// The display model of a world, created on first use (headless default 1280 x 720).
Display& DisplayOf(World& world);

} // namespace engine
