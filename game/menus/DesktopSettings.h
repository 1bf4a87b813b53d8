#pragma once

#include "engine/core/component.h"

#include <array>
#include <string>

// The desktop program's own settings pages, opened from the settings dialog: sound (volumes and
// rumble), window (full screen, size, graphics quality, vertical sync, text size), controls (every
// binding, rebound by pressing a key) and map (the mini-map's zoom, and whether it turns with the
// vehicle or keeps north up). They keep what they change at once: settings.json, window.json,
// controls.json.
class DesktopSettings : public engine::Component {
  public:
    enum class Page { sound, window, controls, map };
    Page page = Page::sound;

    void Buttons(std::string name);
    void OnActivated() override;
    void OnUpdate() override; // a controls row waiting for its key

  private:
    void refresh();
    void refreshSound();
    void refreshWindow();
    void refreshControls();
    void refreshMap();
    void show(const std::string& button, const std::string& caption);
    bool rebind(); // the key or pad button pressed for the waiting row, if any

    std::string waiting_; // the controls row waiting for a key ("Pause", "Horizontal-")
};

namespace desktop_settings {

inline constexpr const char* kSoundPage = "SoundSettings";
inline constexpr const char* kWindowPage = "WindowSettings";
inline constexpr const char* kControlsPage = "ControlsSettings";
inline constexpr const char* kMapPage = "MapSettings";

// The rows of the controls page: a button binding, or one direction of an axis ("Horizontal-").
struct ControlRow {
    const char* id;
    const char* caption;
};
inline constexpr std::array<ControlRow, 15> kControls = {{
    {"Horizontal-", "STEER LEFT"},
    {"Horizontal+", "STEER RIGHT"},
    {"Vertical+", "THROTTLE"},
    {"Vertical-", "BRAKE / REVERSE"},
    {"Handbrake", "HANDBRAKE"},
    {"Yaw-", "YAW LEFT"},
    {"Yaw+", "YAW RIGHT"},
    {"Lift+", "LIFT UP"},
    {"Lift-", "LIFT DOWN"},
    {"Detach", "DETACH TRAILER"},
    {"Reset", "RESET VEHICLE"},
    {"Camera", "CHANGE CAMERA"},
    {"MapZoom", "MAP ZOOM"},
    {"Pause", "PAUSE"},
    {"Fire2", "LOOK AROUND"},
}};

} // namespace desktop_settings
