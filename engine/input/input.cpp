/*
 * Collects SDL events and answers the game's questions about axes, buttons, keys, pads and
 * touches. HandleEvent updates the live state and gathers presses and releases in pending sets;
 * BeginFrame then moves those into the frame's sets, smooths the axes, works out named buttons and
 * runs the gestures. Events therefore have to be handled before BeginFrame, which runs once a
 * frame. Everything lives in the single InputState, where overrides and on-screen controls are
 * mixed with the real devices.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/input/gamepad_mappings.h"
#include "engine/input/gestures.h"
#include "engine/input/input_state.h"
#include "engine/input/sdl_keys.h"
#include "engine/platform/file_write.h"
#include "engine/prefs/preference_store.h"
#include "engine/settings/settings.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace engine {
namespace {

// The preference under which the mode is stored as a number; renaming it would lose players' saved
// choice.
constexpr const char* kModeKey = "VehicleController.MobileInputMode";
constexpr float kStickDeadZone = 0.15f;
constexpr float kMouseAxisScale = 0.1f; // "Mouse X" per pixel of movement
constexpr float kLookStickScale = 0.6f; // "Mouse X" per frame at a full right-stick push

float stick(Sint16 raw) {
    // SDL's range reaches -32768, which would come out slightly below -1 without the clamp.
    const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    // Rescales what lies beyond the dead zone so the value grows from 0 without a jump and still
    // reaches 1: a push of 0.575 gives 0.425 / 0.85 = 0.5.
    return std::copysign((std::abs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

float gamepadAxis(SDL_GameController* pad, const std::string& axisName) {
    // A leading '-' flips the axis. SDL's stick Y grows downwards, so "-lefty" is positive when
    // pushed up.
    const bool invert = !axisName.empty() && axisName[0] == '-';
    const std::string name = invert ? axisName.substr(1) : axisName;
    float v = 0.0f;
    if (name == "triggers") {
        // Both triggers form one axis, right minus left, so pressing them equally gives 0.
        v = stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) -
            stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    } else {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        // A name SDL does not know leaves the value at 0.
        if (axis != SDL_CONTROLLER_AXIS_INVALID) v = stick(SDL_GameControllerGetAxis(pad, axis));
    }
    return invert ? -v : v;
}

// The strongest of two pushes, keeping its sign.
float stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

InputState& state() { return InputState::Get(); }

Finger* fingerById(long id) {
    // The returned pointer goes into the vector and is valid only until a finger is added or
    // removed.
    for (Finger& f : state().fingers)
        if (f.id == id) return &f;
    return nullptr;
}

bool shiftHeld() { return state().keys[std::size_t(Key::LeftShift)] || state().keys[std::size_t(Key::RightShift)]; }

void pressKey(Key k, bool down, bool shift = shiftHeld()) {
    const auto i = std::size_t(k);
    if (k == Key::None) return;
    // Only a change of state counts as a press, so a second "down" while the key is held adds
    // nothing. The pending flags outlive the key's state, so a tap that ends before the next frame
    // is still seen.
    if (down && !state().keys[i]) {
        state().pendingPressed[i] = true;
        state().pendingPresses.push_back({k, {}, shift});
    }
    if (!down && state().keys[i]) state().pendingReleased[i] = true;
    state().keys[i] = down;
}

void pressMouse(int button, bool down) {
    // Slot 0 is left, 1 is right and 2 is middle; the check keeps the index inside the arrays.
    if (button < 0 || button > 2) return;
    auto& st = state();
    if (down && !st.mouse[button]) st.pendingMousePressed[button] = true;
    if (!down && st.mouse[button]) st.pendingMouseReleased[button] = true;
    st.mouse[button] = down;
}

// SDL counts Y from the top and this code from the bottom: in a window 1080 high, y = 100 becomes
// 980.
glm::vec2 windowPoint(float x, float y) { return {x, float(state().screen.y) - y}; }

void openGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // A device index can shift as pads come and go, so pads are kept under their instance id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (state().pads.count(id)) {
        // SDL counts how often a controller is opened. This gives back the extra opening and
        // leaves the pad already in the map usable.
        SDL_GameControllerClose(pad);
        return;
    }
    state().pads[id] = pad;
    Log::Info(std::string("gamepad connected: ") +
              (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

void closeGamepad(SDL_JoystickID id) {
    auto it = state().pads.find(id);
    if (it == state().pads.end()) return;
    SDL_GameControllerClose(it->second);
    state().pads.erase(it);
    // The space after the id keeps pad 1 from matching the entries of pad 12. Without this step a
    // button held during unplugging would stay in the set.
    std::erase_if(state().padButtonsHeld,
                  [&](const std::string& held) { return held.starts_with(std::to_string(id) + " "); });
    Log::Info("gamepad disconnected");
}

// Where the axis is pushed to by the devices that count as "keys" (ramped) and by analog ones.
void axisInputs(const std::string& name, const InputAxisBinding& b, float& keys, float& analog) {
    const auto& st = state();
    bool neg = false, pos = false;
    for (Key k : b.negative)
        neg = neg || st.keys[std::size_t(k)];
    for (Key k : b.positive)
        pos = pos || st.keys[std::size_t(k)];
    // Holding both directions cancels out to 0.
    keys = float(pos) - float(neg);
    analog = 0.0f;
    for (const auto& [id, pad] : st.pads)
        for (const auto& axisName : b.gamepad)
            analog = stronger(analog, gamepadAxis(pad, axisName));
    if (auto it = st.virtualAxes.find(name); it != st.virtualAxes.end())
        analog = stronger(analog, it->second);
    const bool tiltKnown = st.accelerometerSeen || st.accelerationOverride.has_value();
    // Tilt steers only once a reading or an override exists. Half a g sideways is already full
    // lock: x = 0.25 gives 0.5.
    if (name == "Horizontal" && st.mode == MobileInputMode::tilt && tiltKnown)
        analog = stronger(analog, std::clamp(Input::acceleration().x * 2.0f, -1.0f, 1.0f));
}

float ramp(float current, float target, const InputAxisBinding& b, float dt) {
    // Reversing direction drops the old push at once instead of unwinding it. With sensitivity 3
    // and dt 0.1, going from 0.9 to a target of -1 gives -0.3 in the first step.
    if (target != 0.0f && current != 0.0f && std::signbit(target) != std::signbit(current)) current = 0.0f;
    // `gravity` is the speed back to rest and `sensitivity` the speed towards a push. The min and
    // max below stop the value from passing its target.
    const float rate = target == 0.0f ? b.gravity : b.sensitivity;
    if (current < target) return std::min(target, current + rate * dt);
    return std::max(target, current - rate * dt);
}

bool buttonHeld(const std::string& name) {
    const auto& st = state();
    // An override decides alone, even when it says "not held". A virtual button that is not held
    // falls through to the real devices.
    if (auto o = st.buttonOverrides.find(name); o != st.buttonOverrides.end()) return o->second;
    if (auto v = st.virtualButtons.find(name); v != st.virtualButtons.end() && v->second) return true;
    auto it = st.bindings.buttons.find(name);
    if (it == st.bindings.buttons.end()) return false;
    const InputButtonBinding& b = it->second;
    for (Key k : b.keys)
        if (st.keys[std::size_t(k)]) return true;
    for (int m : b.mouse) {
        // Bindings number the mouse as SDL does, 1 left, 2 middle and 3 right, while the state
        // arrays hold left, right, middle.
        const int index = m == 1 ? 0 : (m == 3 ? 1 : 2);
        if (st.mouse[index]) return true;
    }
    for (const auto& [id, pad] : st.pads)
        for (const auto& g : b.gamepad) {
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(g.c_str());
            if (button != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(pad, button))
                return true;
        }
    return false;
}

// Whether an event of this frame pressed (or released) one of the button's keys, mouse buttons or pad
// buttons: a tap that went down and up between two frames still counts once.
bool changedByEvent(const InputButtonBinding& b, bool down) {
    const auto& st = state();
    // These sets belong to the current frame, so BeginFrame must have swapped in the pending ones
    // before this is called.
    const auto& keys = down ? st.pressed : st.released;
    const auto& mouse = down ? st.mousePressed : st.mouseReleased;
    const auto& pad = down ? st.padPressed : st.padReleased;
    for (Key k : b.keys)
        if (keys[std::size_t(k)]) return true;
    for (int m : b.mouse)
        if (mouse[m == 1 ? 0 : (m == 3 ? 1 : 2)]) return true;
    for (const auto& g : b.gamepad)
        if (pad.count(g)) return true;
    return false;
}

void padButton(const SDL_ControllerButtonEvent& e) {
    if (!state().pads.count(e.which)) return;
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.button));
    if (!name) return;
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    // SDL may report one change twice (it did once its pad subsystem had been started again): a button
    // goes down once between two ups.
    const std::string held = std::to_string(e.which) + " " + name;
    // Drops a "down" for a button already held and an "up" for one that is not.
    if (down == (state().padButtonsHeld.count(held) > 0)) return;
    if (down)
        state().padButtonsHeld.insert(held);
    else
        state().padButtonsHeld.erase(held);
    (down ? state().pendingPadPressed : state().pendingPadReleased).insert(name);
    if (down) state().pendingPresses.push_back({Key::None, name, false});
}

} // namespace

InputState& InputState::Get() {
    static InputState state;
    return state;
}

void Input::HandleEvent(const SDL_Event& e) {
    auto& st = state();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN) st.touchInUse = false;
        // SDL's modifiers as the key went down: Shift may be let go again before the frame begins.
        pressKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN,
                 (e.key.keysym.mod & KMOD_SHIFT) != 0);
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events. They arrive as finger events too, so without
        // this check one touch would count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        st.mousePosition = windowPoint(float(e.motion.x), float(e.motion.y));
        // Movement is summed because several events may arrive within one frame; Y is flipped to
        // point up.
        st.mouseMotion += glm::vec2(float(e.motion.xrel), float(-e.motion.yrel));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int index =
            e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        st.mousePosition = windowPoint(float(e.button.x), float(e.button.y));
        pressMouse(index, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        st.wheel += glm::vec2(float(e.wheel.x), float(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION: {
        if (e.type == SDL_FINGERDOWN) st.touchInUse = true;
        // SDL gives touch positions as 0 to 1 from the top left, turned here into pixels from the
        // bottom left.
        const glm::vec2 p{e.tfinger.x * float(st.screen.x), (1.0f - e.tfinger.y) * float(st.screen.y)};
        if (Finger* f = fingerById(long(e.tfinger.fingerId))) {
            f->position = p;
        } else if (e.type == SDL_FINGERDOWN) {
            st.fingers.push_back({long(e.tfinger.fingerId), p, p, p, 0.0f, false});
        }
        break;
    }
    case SDL_FINGERUP: {
        if (Finger* f = fingerById(long(e.tfinger.fingerId))) {
            f->position = {e.tfinger.x * float(st.screen.x), (1.0f - e.tfinger.y) * float(st.screen.y)};
            // The finger is copied before it is erased, since `f` points into the vector being
            // changed. Gestures::Update later checks the copy for a tap.
            st.liftedFingers.push_back(*f);
            std::erase_if(st.fingers, [&](const Finger& g) { return g.id == long(e.tfinger.fingerId); });
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.type == SDL_CONTROLLERBUTTONDOWN) st.touchInUse = false;
        padButton(e.cbutton);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // A slight push or drift must not hide the touch controls' state, so the stick has to pass
        // half its range after the dead zone, about 0.575 raw.
        if (std::abs(stick(e.caxis.value)) > 0.5f) st.touchInUse = false;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index, but for a removed one it is the instance
        // id, hence the two functions' different parameters.
        openGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeGamepad(e.cdevice.which);
        break;
    case SDL_SENSORUPDATE: {
        SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
        if (sensor && SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL) {
            // SDL reports metres per second squared; the state holds multiples of g.
            st.acceleration =
                glm::vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) / SDL_STANDARD_GRAVITY;
            st.accelerometerSeen = true;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
        break;
    default:
        break;
    }
}

void Input::BeginFrame(float realDelta) {
    auto& st = state();
    // Each exchange hands over what was gathered since the last frame and leaves an empty set
    // behind, so an event counts in one frame only.
    st.pressed = std::exchange(st.pendingPressed, {});
    st.released = std::exchange(st.pendingReleased, {});
    st.mousePressed = std::exchange(st.pendingMousePressed, {});
    st.mouseReleased = std::exchange(st.pendingMouseReleased, {});
    st.padPressed = std::exchange(st.pendingPadPressed, {});
    st.presses = std::exchange(st.pendingPresses, {});
    st.padReleased = std::exchange(st.pendingPadReleased, {});
    st.frameMouseDelta = std::exchange(st.mouseMotion, glm::vec2(0.0f));
    st.frameWheel = std::exchange(st.wheel, glm::vec2(0.0f));
    for (const auto& [name, binding] : st.bindings.axes) {
        float keys = 0, analog = 0;
        axisInputs(name, binding, keys, analog);
        float& smooth = st.smoothed[name];
        // Only keys are ramped. Analog input joins afterwards and takes effect at once.
        smooth = ramp(smooth, keys, binding, realDelta);
        st.raw[name] = stronger(keys, analog);
        st.value[name] = stronger(smooth, analog);
    }
    // Names come from three sources so that a virtual or overridden button works without a
    // binding. A name found twice gets the same answer again.
    std::map<std::string, bool, std::less<>> held;
    for (const auto& [name, _] : st.bindings.buttons)
        held[name] = buttonHeld(name);
    for (const auto& [name, _] : st.virtualButtons)
        held[name] = buttonHeld(name);
    for (const auto& [name, _] : st.buttonOverrides)
        held[name] = buttonHeld(name);
    st.buttonsPressed.clear();
    st.buttonsReleased.clear();
    for (const auto& [name, now] : held) {
        const bool before = st.buttonsHeld.count(name) && st.buttonsHeld[name];
        const auto binding = st.bindings.buttons.find(name);
        const bool bound = binding != st.bindings.buttons.end();
        // Comparing with the last frame catches changes by any route, and the events catch a quick
        // tap. Such a tap puts the button in both the pressed and the released set.
        if ((now && !before) || (bound && changedByEvent(binding->second, true)))
            st.buttonsPressed.insert(name);
        if ((!now && before) || (bound && changedByEvent(binding->second, false)))
            st.buttonsReleased.insert(name);
    }
    st.buttonsHeld = std::move(held);
    // Runs last because it reads the wheel value set above; it also fills the list that fingers()
    // returns.
    Gestures::Update(realDelta);
}

// A minimised window may report 0, and the size is used as a divisor.
void Input::SetScreenSize(int width, int height) { state().screen = {std::max(width, 1), std::max(height, 1)}; }
glm::ivec2 Input::screenSize() { return state().screen; }

float Input::GetAxis(std::string_view name) {
    const auto& st = state();
    if (auto o = st.axisOverrides.find(name); o != st.axisOverrides.end()) return o->second;
    if (name == "Mouse X" || name == "Mouse Y") {
        const int i = name == "Mouse X" ? 0 : 1;
        // Moving 10 pixels gives 1.0. The result is not clamped, and the pads' right sticks are
        // added to it instead of competing with it.
        float look = st.frameMouseDelta[i] * kMouseAxisScale;
        for (const auto& [id, pad] : st.pads)
            look += kLookStickScale * gamepadAxis(pad, i == 0 ? "rightx" : "-righty");
        return look;
    }
    if (name == "Mouse ScrollWheel") return st.frameWheel.y;
    auto it = st.value.find(name);
    return it == st.value.end() ? 0.0f : it->second;
}

float Input::GetAxisRaw(std::string_view name) {
    const auto& st = state();
    if (auto o = st.axisOverrides.find(name); o != st.axisOverrides.end()) return o->second;
    auto it = st.raw.find(name);
    if (it != st.raw.end()) return it->second;
    // Mouse axes have no raw entry, so they come from GetAxis; an unknown name ends up as 0.
    return GetAxis(name);
}

bool Input::GetButton(std::string_view name) {
    // An override shows here at once, while GetButtonDown and GetButtonUp notice it at the next
    // BeginFrame.
    if (auto o = state().buttonOverrides.find(name); o != state().buttonOverrides.end()) return o->second;
    auto it = state().buttonsHeld.find(name);
    return it != state().buttonsHeld.end() && it->second;
}
bool Input::GetButtonDown(std::string_view name) { return state().buttonsPressed.count(std::string(name)) > 0; }
bool Input::GetButtonUp(std::string_view name) { return state().buttonsReleased.count(std::string(name)) > 0; }

bool Input::GetKey(Key key) {
    const auto i = std::size_t(key);
    if (auto o = state().keyOverrides.find(key); o != state().keyOverrides.end()) return o->second;
    // This is the live state after the latest event, unlike GetKeyDown and GetKeyUp, which stay
    // fixed for the frame.
    return state().keys[i];
}
bool Input::GetKeyDown(Key key) { return state().pressed[std::size_t(key)]; }
bool Input::GetKeyUp(Key key) { return state().released[std::size_t(key)]; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && state().mouse[button]; }
glm::vec2 Input::mousePosition() { return state().mousePosition; }
glm::vec2 Input::mouseScrollDelta() { return state().frameWheel; }
glm::vec3 Input::acceleration() { return state().accelerationOverride.value_or(state().acceleration); }
const std::vector<Finger>& Input::fingers() { return state().frameFingers; }
int Input::gamepadCount() { return int(state().pads.size()); }
bool Input::touchInUse() { return state().touchInUse; }
std::vector<std::string> Input::StartGamepads(const std::filesystem::path& mappingFile) {
    std::vector<std::string> problems;
    // SDL reads SDL_GAMECONTROLLERCONFIG itself as the subsystem starts.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        problems.push_back(std::string("gamepads cannot be used: ") + SDL_GetError());
        return problems;
    }
    // Mappings go in before pads are opened, because openGamepad skips a device for which SDL has
    // no mapping.
    LoadGamepadMappings(mappingFile, problems);
    // Pads plugged in before now: SDL also queues their "added" events, which then find them open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        openGamepad(i);
    return problems;
}

void Input::Rumble(float strength, float seconds) {
    // With rumble switched off the request is not recorded either, so lastRumble keeps the earlier
    // one.
    if (!Settings::current().rumble) return;
    strength = std::clamp(strength, 0.0f, 1.0f);
    state().lastRumble = {strength, seconds};
    // The high-frequency motor runs at 0.6 of the low one: full strength gives 65535 and 39321.
    const auto low = Uint16(strength * 0xFFFF), high = Uint16(strength * 0.6f * 0xFFFF);
    for (const auto& [id, pad] : state().pads)
        SDL_GameControllerRumble(pad, low, high, Uint32(seconds * 1000));
}

Input::RumbleRequest Input::lastRumble() { return state().lastRumble; }

bool Input::GetPadButtonDown(std::string_view name) { return state().padPressed.count(name) > 0; }
const std::vector<InputPress>& Input::presses() { return state().presses; }

glm::vec2 Input::padStick() {
    glm::vec2 strongest{0.0f};
    for (const auto& [id, pad] : state().pads) {
        const glm::vec2 v{gamepadAxis(pad, "leftx"), gamepadAxis(pad, "-lefty")};
        // The whole vector comes from one pad, so two players' sticks are not blended.
        if (glm::length(v) > glm::length(strongest)) strongest = v;
    }
    return strongest;
}

void Input::SetCursorLocked(bool locked) {
    // The wish is stored even when SDL's video is not running, so cursorLocked still answers as
    // set.
    state().cursorLocked = locked;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}
bool Input::cursorLocked() { return state().cursorLocked; }
void Input::SetCursorVisible(bool visible) {
    state().cursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
bool Input::cursorVisible() { return state().cursorVisible; }

MobileInputMode Input::mobileInputMode() { return state().mode; }

void Input::SetMobileInputMode(MobileInputMode mode) {
    state().mode = mode;
    if (state().prefs) state().prefs->SetInt(kModeKey, int(mode));
}

void Input::BindPreferences(PreferenceStore* prefs) {
    // The store is not owned and is used again by SetMobileInputMode, so it must outlive this
    // binding. Passing null ends the saving.
    state().prefs = prefs;
    if (!prefs || !prefs->HasKey(kModeKey)) return;
    const int stored = prefs->GetInt(kModeKey);
    // The number is checked before the cast, since a preference may hold a value that is no mode;
    // a 7 leaves the current mode and logs a warning.
    if (stored >= 0 && stored <= 3)
        state().mode = MobileInputMode(stored);
    else
        Log::Warning(std::string(kModeKey) + " holds " + std::to_string(stored) + ", not a mode 0-3; kept " +
                     std::to_string(int(state().mode)));
}

void Input::SetVirtualAxis(std::string_view axis, float value) {
    // The value stays until it is set again, so an on-screen stick has to send 0 when it is let
    // go.
    state().virtualAxes[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}
void Input::SetVirtualButton(std::string_view button, bool held) {
    state().virtualButtons[std::string(button)] = held;
}

Result<> Input::LoadBindings(const std::filesystem::path& file) {
    // Remembered before loading, so ChangeBindings can write to this path even if reading it
    // failed.
    state().bindingsFile = file;
    const Result<InputBindings> loaded = LoadBindingsFile(file);
    state().bindings = loaded ? *loaded : InputBindings::Defaults();
    if (!loaded) {
        Log::Error(loaded.error() + " (the default controls are used)");
        return loaded.failure();
    }
    return Ok();
}
const InputBindings& Input::bindings() { return state().bindings; }

Result<> Input::ChangeBindings(const InputBindings& bindings) {
    // The new bindings apply at once. A failure returned below concerns only the saving, and with
    // no file loaded nothing is written.
    state().bindings = bindings;
    if (state().bindingsFile.empty()) return Ok();
    return WriteFileAtomically(state().bindingsFile, bindings.ToJson());
}

Key Input::AnyKeyDown() {
    // Starts at 1 to pass over the slot of Key::None. If several keys went down in the frame, the
    // lowest number wins.
    for (std::size_t i = 1; i < InputState::kKeys; ++i)
        if (state().pressed[i]) return Key(i);
    return Key::None;
}

std::string Input::AnyPadButtonDown() { return state().padPressed.empty() ? "" : *state().padPressed.begin(); }

void Input::OverrideAxis(std::string_view axis, float value) { state().axisOverrides[std::string(axis)] = value; }
void Input::OverrideKey(Key key, bool held) {
    // Going through pressKey gives the key a real press or release at the next BeginFrame and lets
    // the buttons bound to it react.
    pressKey(key, held);
    state().keyOverrides[key] = held;
}
void Input::OverrideButton(std::string_view button, bool held) {
    state().buttonOverrides[std::string(button)] = held;
}
void Input::OverrideAcceleration(glm::vec3 g) { state().accelerationOverride = g; }

void Input::ClearOverrides() {
    auto& st = state();
    // Overridden keys were also set in the live state, so they are released before the list is
    // cleared; otherwise they would stay down.
    for (const auto& [key, held] : st.keyOverrides)
        if (held) pressKey(key, false);
    st.axisOverrides.clear();
    st.keyOverrides.clear();
    st.buttonOverrides.clear();
    st.accelerationOverride.reset();
}

void Input::Reset() {
    auto& st = state();
    // Pads are closed first, because their pointers are lost when the state is replaced.
    for (auto& [id, pad] : st.pads)
        SDL_GameControllerClose(pad);
    // The window size is carried over, as no new size event follows a reset. Bindings, the
    // preference store and overrides return to InputState's initial values and must be set up
    // again.
    const glm::ivec2 screen = st.screen;
    st = InputState{};
    st.screen = screen;
    Gestures::Reset();
}

} // namespace engine
