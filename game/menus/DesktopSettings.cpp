/*
 * One component serves four settings pages, with the page field deciding what a button changes and
 * which captions are written. Sound, window and map buttons apply their change at once, then the
 * captions are read back from the live settings. Rebinding takes two steps: a button stores its
 * row in waiting_, and later updates poll for a key or pad button until one is taken or Escape
 * cancels.
 */
#include "game/menus/DesktopSettings.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/settings/settings.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

using desktop_settings::ControlRow;
using desktop_settings::kControls;

namespace {

constexpr float kVolumeStep = 0.1f;
constexpr std::array<glm::ivec2, 4> kSizes = {{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};
constexpr std::array<std::string_view, 3> kQualities = {"auto", "high", "low"};
constexpr std::array<int, 3> kTextSizes = {100, 125, 150};

std::string percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
std::string onOff(bool on) { return on ? "ON" : "OFF"; }

// Steps through a list and wraps: 2560 x 1440 is followed by 1280 x 720. A value not in the list,
// such as a window size set elsewhere, also goes to the first entry.
template <class T, std::size_t N>
T nextOf(const std::array<T, N>& all, const T& now) {
    const auto it = std::find(all.begin(), all.end(), now);
    return it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1);
}

// Rounding to tenths keeps repeated steps from gathering float error and pulls odd values onto the
// grid: 0.73 plus 0.1 gives 0.8. The result stays within 0 and 1.
float stepped(float v, float by) { return std::clamp(std::round((v + by) * 10.0f) / 10.0f, 0.0f, 1.0f); }

// The keys of a row, with its pad buttons, for the player to read.
std::string bindingText(const ControlRow& row) {
    const engine::InputBindings& b = engine::Input::bindings();
    const std::string id = row.id;
    std::vector<engine::Key> keys;
    std::vector<std::string> pad;
    // A trailing sign marks one direction of an axis: "Horizontal-" looks up the axis "Horizontal"
    // and takes its negative keys. Pad buttons are collected for button rows only.
    if (id.back() == '+' || id.back() == '-') {
        const auto it = b.axes.find(id.substr(0, id.size() - 1));
        if (it != b.axes.end()) keys = id.back() == '+' ? it->second.positive : it->second.negative;
    } else if (const auto it = b.buttons.find(id); it != b.buttons.end()) {
        keys = it->second.keys;
        pad = it->second.gamepad;
    }
    std::string text;
    for (engine::Key k : keys)
        text += (text.empty() ? "" : ", ") + std::string(engine::KeyName(k));
    // Looked up again by the full id, as the iterator above is out of scope here.
    if (const auto it = b.buttons.find(id); it != b.buttons.end())
        for (int m : it->second.mouse)
            text += (text.empty() ? "" : ", ") +
                    std::string(m == 1   ? "left"
                                : m == 3 ? "right"
                                         : "middle") +
                    " mouse button";
    for (const std::string& p : pad)
        text += (text.empty() ? "pad " : ", pad ") + p;
    return text.empty() ? "-" : text;
}

} // namespace

void DesktopSettings::OnActivated() {
    // A row left waiting when the page was closed must not grab the first key pressed after it
    // opens again.
    waiting_.clear();
    refresh();
}

void DesktopSettings::show(const std::string& button, const std::string& caption) {
    engine::SceneObject* b = sceneObject().FindChild("Panel/" + button);
    // The text may sit on the named object itself or on its "Text" child; where neither exists the
    // caption is skipped, so a panel may leave out entries.
    engine::SceneObject* label = b ? (b->GetComponent<engine::Text>() ? b : b->FindChild("Text")) : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->text = caption;
}

void DesktopSettings::refresh() {
    switch (page) {
    case Page::sound:
        return refreshSound();
    case Page::window:
        return refreshWindow();
    case Page::controls:
        return refreshControls();
    case Page::map:
        return refreshMap();
    }
}

void DesktopSettings::refreshSound() {
    const engine::PlayerSettings& s = engine::Settings::current();
    show("MasterValue", percent(s.masterVolume));
    show("EffectsValue", percent(s.effectsVolume));
    show("VehicleValue", percent(s.vehicleVolume));
    for (const char* v : {"Master", "Effects", "Vehicle"}) {
        show(std::string(v) + "Down", "-");
        show(std::string(v) + "Up", "+");
    }
    show("Rumble", "PAD RUMBLE: " + onOff(s.rumble));
}

void DesktopSettings::refreshWindow() {
    const engine::WindowOptions& o = engine::DisplayOf(world()).windowOptions();
    std::string quality = o.quality;
    std::transform(quality.begin(), quality.end(), quality.begin(), ::toupper);
    show("FullScreen", "FULL SCREEN: " + onOff(o.fullscreen));
    show("Resolution", "WINDOW SIZE: " + std::to_string(o.size.x) + " x " + std::to_string(o.size.y));
    show("Quality", "GRAPHICS: " + quality);
    show("Vsync", "VERTICAL SYNC: " + onOff(o.vsync));
    show("TextSize", "TEXT SIZE: " + std::to_string(o.textSize) + "%");
}

void DesktopSettings::refreshMap() {
    const engine::PlayerSettings& s = engine::Settings::current();
    char zoom[16];
    std::snprintf(zoom, sizeof zoom, "%gx", double(s.minimapZoom)); // "1.5x", "2x"
    show("MapZoom", std::string("MAP ZOOM: ") + zoom);
    show("MapTurns", std::string("MAP TURNS: ") +
                         (s.minimapMode == engine::MinimapMode::northUp ? "NORTH UP" : "HEADING UP"));
}

void DesktopSettings::refreshControls() {
    // Each row's object is named "Bind" plus its id, the same form that Buttons takes apart again.
    for (const ControlRow& row : kControls)
        show(std::string("Bind") + row.id,
             std::string(row.caption) + ": " +
                 (waiting_ == row.id ? std::string("press a key...") : bindingText(row)));
}

void DesktopSettings::Buttons(std::string name) {
    // Tested before the page, so closing works alike on all of them, and nothing is refreshed on a
    // panel just hidden.
    if (name.ends_with("Back")) {
        sceneObject().SetActive(false);
        return;
    }
    if (page == Page::sound) {
        engine::Settings::Change([&](engine::PlayerSettings& s) {
            // Any name not ending in "Up" counts as a step down, but the step is used only by the
            // three volume prefixes.
            const float by = name.ends_with("Up") ? kVolumeStep : -kVolumeStep;
            if (name.starts_with("Master")) s.masterVolume = stepped(s.masterVolume, by);
            if (name.starts_with("Effects")) s.effectsVolume = stepped(s.effectsVolume, by);
            if (name.starts_with("Vehicle")) s.vehicleVolume = stepped(s.vehicleVolume, by);
            if (name == "Rumble") s.rumble = !s.rumble;
        });
    } else if (page == Page::window) {
        engine::Display& display = engine::DisplayOf(world());
        // Works on a copy, so options the button does not name are handed back as they were.
        engine::WindowOptions o = display.windowOptions();
        if (name == "FullScreen") o.fullscreen = !o.fullscreen;
        if (name == "Resolution") o.size = nextOf(kSizes, o.size);
        if (name == "Quality") o.quality = std::string(nextOf(kQualities, std::string_view(o.quality)));
        if (name == "Vsync") o.vsync = !o.vsync;
        if (name == "TextSize") o.textSize = nextOf(kTextSizes, o.textSize);
        display.SetWindowOptions(o);
    } else if (page == Page::map) {
        engine::Settings::Change([&](engine::PlayerSettings& s) {
            if (name == "MapZoom") s.minimapZoom = engine::NextMinimapZoom(s.minimapZoom);
            if (name == "MapTurns")
                s.minimapMode = s.minimapMode == engine::MinimapMode::northUp ? engine::MinimapMode::headingUp
                                                                              : engine::MinimapMode::northUp;
        });
    } else if (name.starts_with("Bind")) {
        // Drops the four letters of "Bind": "BindYaw+" waits for "Yaw+". Pressing another row
        // while one waits moves the wait to the new row.
        waiting_ = name.substr(4);
    }
    // Captions are rewritten even when the name matched nothing; on the controls page this brings
    // up the "press a key..." prompt.
    refresh();
}

// Returns true when the wait is over, whether by a new binding, by Escape or by a refused change,
// and false to keep waiting.
bool DesktopSettings::rebind() {
    const engine::Key key = engine::Input::AnyKeyDown();
    const std::string pad = engine::Input::AnyPadButtonDown();
    if (key == engine::Key::None && pad.empty()) return false;
    if (key == engine::Key::Escape) return true; // leaves the binding as it was
    // Edits a copy of the whole set, so the live bindings stay untouched until ChangeBindings is
    // given the result.
    engine::InputBindings b = engine::Input::bindings();
    const std::string id = waiting_;
    if (id.back() == '+' || id.back() == '-') {
        if (key == engine::Key::None) return false; // pads steer with their sticks
        // The new key replaces all keys of this direction, while the opposite direction keeps its
        // own.
        auto& axis = b.axes[id.substr(0, id.size() - 1)];
        (id.back() == '+' ? axis.positive : axis.negative) = {key};
    } else if (key != engine::Key::None) {
        // A key wins if a pad button goes down in the same frame. Keys and pad buttons are
        // separate lists, so setting one leaves the other as it was.
        b.buttons[id].keys = {key};
    } else {
        b.buttons[id].gamepad = {pad};
    }
    // A refused change is only logged; the row stops waiting, and the refresh then shows the
    // bindings actually in force.
    if (const engine::Result<> changed = engine::Input::ChangeBindings(b); !changed)
        engine::Log::Error(changed.error());
    return true;
}

void DesktopSettings::OnUpdate() {
    if (waiting_.empty()) return;
    // Asked before the key is read, so that a key meant for the binding does not also move the
    // focus or press a button.
    if (auto* navigation = world().system<engine::FocusNavigation>()) navigation->LeaveKeysThisFrame();
    if (!rebind()) return;
    waiting_.clear();
    refresh();
}

namespace {
const auto registered =
    engine::Reflect<DesktopSettings>("DesktopSettings").Op("Buttons", &DesktopSettings::Buttons);
} // namespace
