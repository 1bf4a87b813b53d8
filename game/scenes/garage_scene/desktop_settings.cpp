#include "game/scenes/garage_scene/desktop_settings.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/text.h"
#include "game/scenes/garage_scene/menu_widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

using namespace ui_kit;
using namespace menu_widgets;

namespace {

constexpr float kVolumeStep = 0.1f;
constexpr std::array<glm::ivec2, 4> kSizes = {{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};
constexpr std::array<std::string_view, 3> kQualities = {"auto", "high", "low"};
constexpr std::array<int, 3> kTextSizes = {100, 125, 150};

// The rows of the controls page: a button binding, or one direction of an axis ("Horizontal-").
struct ControlRow {
    const char* id;
    const char* caption;
};
constexpr std::array<ControlRow, 15> kControls = {{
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

std::string percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
std::string onOff(bool on) { return on ? "ON" : "OFF"; }

template <class T, std::size_t N>
T nextOf(const std::array<T, N>& all, const T& now) {
    const auto it = std::find(all.begin(), all.end(), now);
    return it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1);
}

float stepped(float v, float by) { return std::clamp(std::round((v + by) * 10.0f) / 10.0f, 0.0f, 1.0f); }

// The keys of a row, with its pad buttons, for the player to read.
std::string bindingText(const ControlRow& row) {
    const engine::InputBindings& b = engine::Input::bindings();
    const std::string id = row.id;
    std::vector<engine::Key> keys;
    std::vector<std::string> pad;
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

engine::SceneObject* page(engine::SceneObject& canvas, const char* name, const char* title, glm::vec2 size,
                          DesktopSettings::Page kind, const std::string& back) {
    engine::SceneObject* dialog = Dialog(&canvas, name, size);
    engine::SceneObject* panel = dialog->FindChild("Panel");
    Label(panel, "Title", At({0.5f, 1.0f}, {0, -46}, {size.x - 80, 60}), title, 40, colour::paper);
    dialog->AddComponent<DesktopSettings>()->page = kind;
    ButtonOf(Button(panel, back, At({0.5f, 0.0f}, {0, 56}, {220, 72}), "BACK", colour::calm, 30))
        ->BindOwnName(dialog, "DesktopSettings");
    dialog->SetActive(false);
    return dialog;
}

// A button of a page that tells the page its own name; its caption is the page's to write.
void pageButton(engine::SceneObject* dialog, engine::SceneObject* parent, const std::string& name,
                Placement where, int fontSize = 24) {
    engine::SceneObject* b = Button(parent, name, where, "", colour::panelLight, fontSize);
    KeepVerbatim(b);
    ButtonOf(b)->BindOwnName(dialog, "DesktopSettings");
}

void buildSound(engine::SceneObject& canvas) {
    engine::SceneObject* dialog = page(canvas, desktop_settings::kSoundPage, "SOUND", {760, 560},
                                       DesktopSettings::Page::sound, "SoundBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    const struct {
        const char* name;
        const char* caption;
    } volumes[] = {{"Master", "ALL SOUND"}, {"Effects", "EFFECTS"}, {"Vehicle", "ENGINES"}};
    float y = 130;
    for (const auto& v : volumes) {
        Label(panel, std::string(v.name) + "Label", Centre({-190, y}, {280, 56}), v.caption, 26,
              colour::paper, engine::TextAnchor::MiddleLeft);
        pageButton(dialog, panel, std::string(v.name) + "Down", Centre({60, y}, {70, 64}), 34);
        Label(panel, std::string(v.name) + "Value", Centre({170, y}, {130, 56}), "", 28, colour::accent);
        KeepVerbatim(panel->FindChild(std::string(v.name) + "Value"));
        pageButton(dialog, panel, std::string(v.name) + "Up", Centre({280, y}, {70, 64}), 34);
        y -= 84;
    }
    pageButton(dialog, panel, "Rumble", Centre({0, y}, {420, 64}));
}

void buildWindow(engine::SceneObject& canvas) {
    engine::SceneObject* dialog = page(canvas, desktop_settings::kWindowPage, "WINDOW", {760, 620},
                                       DesktopSettings::Page::window, "WindowBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    float y = 170;
    for (const char* row : {"FullScreen", "Resolution", "Quality", "Vsync", "TextSize"}) {
        pageButton(dialog, panel, row, Centre({0, y}, {520, 62}));
        y -= 76;
    }
}

void buildMap(engine::SceneObject& canvas) {
    engine::SceneObject* dialog =
        page(canvas, desktop_settings::kMapPage, "MAP", {760, 420}, DesktopSettings::Page::map, "MapBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    pageButton(dialog, panel, "MapZoom", Centre({0, 70}, {520, 62}));
    pageButton(dialog, panel, "MapTurns", Centre({0, -6}, {520, 62}));
}

void buildControls(engine::SceneObject& canvas) {
    engine::SceneObject* dialog = page(canvas, desktop_settings::kControlsPage, "CONTROLS", {1180, 660},
                                       DesktopSettings::Page::controls, "ControlsBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const float x = i < 8 ? -285.0f : 285.0f;
        const float y = 184.0f - 56.0f * float(i % 8);
        pageButton(dialog, panel, std::string("Bind") + kControls[i].id, Centre({x, y}, {540, 50}), 20);
    }
    Label(panel, "Hint", At({0.5f, 1.0f}, {0, -100}, {1000, 36}),
          "Press a row, then the new key or pad button", 20, colour::paper);
}

} // namespace

void DesktopSettings::OnActivated() {
    waiting_.clear();
    refresh();
}

void DesktopSettings::show(const std::string& button, const std::string& caption) {
    engine::SceneObject* b = sceneObject().FindChild("Panel/" + button);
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
    for (const ControlRow& row : kControls)
        show(std::string("Bind") + row.id,
             std::string(row.caption) + ": " +
                 (waiting_ == row.id ? std::string("press a key...") : bindingText(row)));
}

void DesktopSettings::Buttons(std::string name) {
    if (name.ends_with("Back")) {
        sceneObject().SetActive(false);
        return;
    }
    if (page == Page::sound) {
        engine::Settings::Change([&](engine::PlayerSettings& s) {
            const float by = name.ends_with("Up") ? kVolumeStep : -kVolumeStep;
            if (name.starts_with("Master")) s.masterVolume = stepped(s.masterVolume, by);
            if (name.starts_with("Effects")) s.effectsVolume = stepped(s.effectsVolume, by);
            if (name.starts_with("Vehicle")) s.vehicleVolume = stepped(s.vehicleVolume, by);
            if (name == "Rumble") s.rumble = !s.rumble;
        });
    } else if (page == Page::window) {
        engine::Display& display = engine::DisplayOf(world());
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
        waiting_ = name.substr(4);
    }
    refresh();
}

bool DesktopSettings::rebind() {
    const engine::Key key = engine::Input::AnyKeyDown();
    const std::string pad = engine::Input::AnyPadButtonDown();
    if (key == engine::Key::None && pad.empty()) return false;
    if (key == engine::Key::Escape) return true; // leaves the binding as it was
    engine::InputBindings b = engine::Input::bindings();
    const std::string id = waiting_;
    if (id.back() == '+' || id.back() == '-') {
        if (key == engine::Key::None) return false; // pads steer with their sticks
        auto& axis = b.axes[id.substr(0, id.size() - 1)];
        (id.back() == '+' ? axis.positive : axis.negative) = {key};
    } else if (key != engine::Key::None) {
        b.buttons[id].keys = {key};
    } else {
        b.buttons[id].gamepad = {pad};
    }
    if (const engine::Result<> changed = engine::Input::ChangeBindings(b); !changed)
        engine::Log::Error(changed.error());
    return true;
}

void DesktopSettings::OnUpdate() {
    if (waiting_.empty()) return;
    if (auto* navigation = world().system<engine::FocusNavigation>()) navigation->LeaveKeysThisFrame();
    if (!rebind()) return;
    waiting_.clear();
    refresh();
}

namespace desktop_settings {

void Build(engine::SceneObject& canvas, engine::SceneObject& settingsDialog) {
    buildSound(canvas);
    buildWindow(canvas);
    buildControls(canvas);
    buildMap(canvas);
    engine::SceneObject* panel = settingsDialog.FindChild("Panel");
    const struct {
        const char* button;
        const char* caption;
        const char* page;
        float x;
    } opens[] = {{"SoundPageButton", "SOUND", kSoundPage, -300},
                 {"WindowPageButton", "WINDOW", kWindowPage, -100},
                 {"ControlsPageButton", "KEYS", kControlsPage, 100},
                 {"MapPageButton", "MAP", kMapPage, 300}};
    for (const auto& o : opens) {
        engine::SceneObject* b =
            Button(panel, o.button, Centre({o.x, -112}, {180, 46}), o.caption, colour::calm, 22);
        ButtonOf(b)->AddListener([&canvas, page = o.page] {
            if (engine::SceneObject* p = canvas.FindChild(page)) p->SetActive(true);
        });
    }
}

} // namespace desktop_settings

namespace {
const auto registered =
    engine::Reflect<DesktopSettings>("DesktopSettings").Op("Buttons", &DesktopSettings::Buttons);
} // namespace
