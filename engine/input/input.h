#pragma once

#include "engine/input/input_bindings.h"
#include "engine/input/key.h"
#include "engine/input/mobile_input.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

class PreferenceStore;

// A key or pad button that went down, as one of the frame's presses in the order they came.
struct InputPress {
    Key key = Key::None;   // the key, or None for a pad button
    std::string padButton; // "a", "dpup" for a pad button
    bool shift = false;    // a Shift key was held as it went down (Shift+Tab)
};

// A finger on the touch screen (or the mouse while its left button is down), in window pixels with
// the origin at the bottom left.
struct Finger {
    long id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 lastPosition{0.0f}; // where it was at the previous frame
    glm::vec2 startPosition{0.0f};
    float age = 0.0f; // real seconds since it touched down
    bool isMouse = false;
};

// The player's input, process-wide like the devices it reads: keyboard, mouse, gamepads (SDL game
// controllers, plugged in and out at any time), touch and the accelerometer, with named axes and
// buttons from the player's bindings and the on-screen controls of the mobile input mode.
//
// The window loop feeds it, once a frame, before running the world's frame:
//     SDL_Event e;
//     while (SDL_PollEvent(&e)) engine::Input::HandleEvent(e);
//     engine::Input::BeginFrame(realDelta); // folds the frame's events into keys, axes and gestures
//     world.Frame(realDelta);
// Headless runs need neither; tests set values with the overrides below.
class Input {
  public:
    static void HandleEvent(const SDL_Event& event);
    static void BeginFrame(float realDelta);
    static void SetScreenSize(int width, int height); // window pixels (also taken from resize events)
    static glm::ivec2 screenSize();

    // Named axes: "Horizontal", "Vertical", "Yaw", "Lift" (from the bindings), "Mouse X", "Mouse Y"
    // and "Mouse ScrollWheel". GetAxis ramps key presses; GetAxisRaw does not. Unknown names read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // Named buttons: "Fire2", "Handbrake", "Reset", "Detach", "Camera", "MapZoom", "Pause" by default.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetMouseButton(int button); // 0 left, 1 right, 2 middle
    static glm::vec2 mousePosition();       // window pixels, origin bottom left
    static glm::vec2 mouseScrollDelta();    // notches this frame
    static glm::vec3 acceleration();        // in g, x right and y up on the screen, z out of it
    static const std::vector<Finger>& fingers();
    static int gamepadCount();
    // Whether the player last drove by touch (the on-screen controls show) rather than with the keys
    // or a pad (they hide until the next touch). True until a key or pad is used.
    static bool touchInUse();
    // A pad button ("a", "b", "start", "dpup") went down since the last frame, on any pad.
    static bool GetPadButtonDown(std::string_view name);
    // Every key and pad button press since the last frame, in the order the player made them: a quick
    // "Enter, Tab" or two taps within one frame are all there.
    static const std::vector<InputPress>& presses();
    // The left stick of the pad pushed furthest, dead zone applied (x right, y up).
    static glm::vec2 padStick();

    // Starts the pads (window runs): SDL's game controllers, with the mappings of SDL_GAMECONTROLLERCONFIG
    // and of `mappingFile` (gamecontrollerdb.txt format) for pads SDL does not know. Pads already
    // plugged in open at once, others when they are plugged in. Problems come back one a line.
    static std::vector<std::string> StartGamepads(const std::filesystem::path& mappingFile);
    // Shakes every pad that can, `strength` 0..1 for `seconds` (nothing when the player's rumble
    // setting is off). The last request is kept for tests.
    static void Rumble(float strength, float seconds);
    struct RumbleRequest {
        float strength = 0;
        float seconds = 0;
    };
    static RumbleRequest lastRumble();

    // The cursor: locked (hidden, relative motion) while the player looks around.
    static void SetCursorLocked(bool locked);
    static bool cursorLocked();
    static void SetCursorVisible(bool visible);
    static bool cursorVisible();

    // The mobile input mode of the vehicle controller. Kept in the preference store once one is
    // bound (key "VehicleController.MobileInputMode").
    static MobileInputMode mobileInputMode();
    static void SetMobileInputMode(MobileInputMode mode);
    static void BindPreferences(PreferenceStore* prefs);

    // On-screen controls feed these while held (see DrivingControlsFor); released controls set 0.
    static void SetVirtualAxis(std::string_view axis, float value);
    static void SetVirtualButton(std::string_view button, bool held);

    // The player's bindings file (e.g. DATA_DIR/controls.json). A bad file is logged and fails, and
    // the defaults are used; the file is never overwritten.
    static Result<> LoadBindings(const std::filesystem::path& file);
    static const InputBindings& bindings();
    // New bindings from the controls screen, used at once and written to the bindings file (when one
    // was loaded). Fails when it cannot be written.
    static Result<> ChangeBindings(const InputBindings& bindings);
    // The first key or pad button that went down since the last frame (Key::None / empty if none).
    static Key AnyKeyDown();
    static std::string AnyPadButtonDown();

    // For tests and tools: values that win over every device until cleared. A key or button held
    // by an override counts as pressed at the next BeginFrame.
    static void OverrideAxis(std::string_view axis, float value);
    static void OverrideKey(Key key, bool held);
    static void OverrideButton(std::string_view button, bool held);
    static void OverrideAcceleration(glm::vec3 g);
    static void ClearOverrides();
    // Everything back to the start: no keys, no fingers, default bindings and mode, no overrides.
    static void Reset();
};

} // namespace engine
