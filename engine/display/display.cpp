/*
 * Keeps the settings the game asked for and the window's options, and passes changes on to
 * listeners before the setter returns. Sizes reported through SetScreenSize() and
 * SetCurrentResolution() are stored without telling anyone.
 */
#include "engine/display/display.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <string>

namespace engine {

void Display::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Error("display: resolution " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a picture size; the resolution stays as it was");
        return;
    }
    settings_.resolution = {width, height};
    settings_.fullScreen = fullScreen;
    // Set before notify(), so a listener that reports the real size through SetScreenSize() has
    // the last word.
    screenSize_ = settings_.resolution;
    notify();
}

void Display::SetSleepTimeout(int timeout) {
    settings_.sleepTimeout = timeout;
    notify();
}

void Display::SetScreenSize(glm::ivec2 pixels) { screenSize_ = pixels; }

void Display::SetCurrentResolution(glm::ivec2 pixels) { currentResolution_ = pixels; }

void Display::SetWindowOptions(const WindowOptions& options) {
    // Also ends the echo when a listener sets the same options again.
    if (options == options_) return;
    options_ = options;
    for (const auto& listener : onWindowOptionsChanged)
        listener(options_);
}

void Display::notify() {
    for (const auto& listener : onSettingsChanged)
        listener(settings_);
}

Display& DisplayOf(World& world) {
    if (Display* display = world.system<Display>()) return *display;
    return world.AddSystem<Display>();
}

} // namespace engine
