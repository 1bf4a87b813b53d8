/*
 * Feeds hand-made SDL events into the static engine::Input and checks the axes, buttons, keys,
 * gestures and bindings that a game reads back. A test sends its events, or sets virtual controls
 * and overrides, then calls BeginFrame with the frame time and reads the getters for that frame.
 * Gestures has no update call of its own here: its pinch, twist, drag and taps follow from the
 * same events and the same BeginFrame. Input is shared by the whole process, so the fixture resets
 * it around each test. The bindings and the input mode go through files in a temporary directory.
 */
#include "engine/core/log.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"

#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using engine::Input;
using engine::Key;

namespace {

// The zeroed event leaves key.repeat at 0, so it counts as a real press and not as the auto-repeat
// of a held key. Only the scancode is filled in, so Input has to match keys by their position on
// the keyboard and not by the keycode.
SDL_Event KeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// Positions are window pixels from the top left. The default of (100, 100) serves the tests where
// the place is irrelevant; for the left button it matters, because that button also acts as a
// finger.
SDL_Event MouseButton(Uint8 button, bool down, int x = 100, int y = 100) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL reports the new position and the step separately and nothing here ties them together, so a
// caller has to keep them consistent: a move from (100, 100) to (300, 100) is passed as 300, 100,
// 200, 0.
SDL_Event MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// SDL counts notches away from the user as positive, so Wheel(2) scrolls up and Wheel(-2) scrolls
// down.
SDL_Event Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    return e;
}

// A finger event at window pixels (origin top left, as SDL has it) on a 1000 x 500 window.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives touch positions as fractions of the window, so pixel (400, 250) is sent as (0.4,
    // 0.5). The divisors have to equal the size set in SetUp, or the pixels that come back differ
    // from those passed in.
    e.tfinger.x = x / 1000.0f;
    e.tfinger.y = y / 500.0f;
    return e;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        // Finger fractions are scaled by this size, and its height turns SDL's y, counted from the
        // top, into one counted from the bottom: y = 100 becomes 500 - 100 = 400.
        Input::SetScreenSize(1000, 500);
    }
    // Without this, a key still held or an override still set at the end of a test would carry
    // over into whatever test runs next in the same process.
    void TearDown() override { Input::Reset(); }
    static void Send(const SDL_Event& e) { Input::HandleEvent(e); }
};

// Returns an empty directory for one test. The process id in the name keeps runs that overlap
// apart, and remove_all clears what an earlier process with the same id may have left. The caller
// deletes it when done.
std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("towline-input-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST_F(InputTest, KeysRampTheAxisSnapWhenReversedAndPressesLastOneFrame) {
    Send(KeyEvent(SDL_SCANCODE_RIGHT, true));
    Input::BeginFrame(0.1f);
    // The raw axis ignores the ramp and goes straight to the full value of the held key.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_TRUE(Input::GetKey(Key::RightArrow));
    EXPECT_TRUE(Input::GetKeyDown(Key::RightArrow));
    Input::BeginFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_FALSE(Input::GetKeyDown(Key::RightArrow)) << "pressed in the frame before only";

    // Both events fall between the same two frames, so this frame sees the release of one key and
    // the press of the opposite one together.
    Send(KeyEvent(SDL_SCANCODE_RIGHT, false));
    Send(KeyEvent(SDL_SCANCODE_A, true)); // the other way, on the other binding
    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetKeyUp(Key::RightArrow));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f) << "through 0 at once, then ramping";
    Send(KeyEvent(SDL_SCANCODE_A, false));
    Input::BeginFrame(0.05f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f) << "falling back at the gravity rate";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // An unknown axis name reads as 0 instead of failing, so a misspelt name looks just like an
    // idle axis.
    EXPECT_FLOAT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, ButtonsComeFromKeysMouseAndOnScreenControls) {
    Send(MouseButton(SDL_BUTTON_RIGHT, true));
    Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    Input::BeginFrame(0.033f);
    // Fire2 is reached through the right mouse button and Handbrake through the space bar, so one
    // frame checks two kinds of source. The Down and Up answers hold for a single frame, while
    // GetButton stays true as long as the source is held.
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetButton("Handbrake"));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    Input::BeginFrame(0.033f);
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetButtonDown("Fire2"));
    Send(MouseButton(SDL_BUTTON_RIGHT, false));
    Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    Input::BeginFrame(0.033f);
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
    EXPECT_FALSE(Input::GetButton("Handbrake"));

    // The on-screen pedals and the handbrake button of the touch controls.
    Input::SetVirtualButton("Handbrake", true);
    // A virtual axis is limited to the range of a normal one, so 1.5 reads as 1.0. It skips the
    // ramp both ways: the full value is there after one frame of 0.033 s, and setting 0 brings it
    // back to 0 in the next frame.
    Input::SetVirtualAxis("Vertical", 1.5f);
    Input::BeginFrame(0.033f);
    EXPECT_TRUE(Input::GetButtonDown("Handbrake"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "clamped, and not ramped";
    Input::SetVirtualAxis("Vertical", 0.0f);
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

// Mouse axes are movement scaled by 0.1: 20 pixels to the right give 2.0. SDL counts y downwards,
// so the step of -10 is upwards and reads as +1.0. The wheel is passed on unscaled, as 2 notches.
// A frame without events reads 0, so movement doesn't accumulate.
TEST_F(InputTest, TheMouseAxesMeasureThisFramesMovementOnly) {
    Send(MouseMotion(500, 100, 20, -10));
    Send(Wheel(2));
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f) << "up the screen is positive";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.0f);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(500, 400)) << "origin at the bottom left";
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

// An override replaces the value for both GetAxis and GetAxisRaw without a ramp, and needs no
// device event. Overridden keys still produce press and release edges: the first frame under the
// override reports GetKeyDown, and the first frame after ClearOverrides reports GetKeyUp.
TEST_F(InputTest, OverridesWinUntilCleared) {
    Input::OverrideAxis("Vertical", -0.5f);
    Input::OverrideKey(Key::LeftShift, true);
    Input::OverrideButton("Fire2", true);
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.5f);
    EXPECT_TRUE(Input::GetKey(Key::LeftShift));
    EXPECT_TRUE(Input::GetKeyDown(Key::LeftShift));
    EXPECT_TRUE(Input::GetButton("Fire2"));
    Input::ClearOverrides();
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKey(Key::LeftShift));
    EXPECT_TRUE(Input::GetKeyUp(Key::LeftShift));
    EXPECT_FALSE(Input::GetButton("Fire2"));
}

TEST_F(InputTest, GamepadsComeAndGoWhileTheGameRuns) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        GTEST_SKIP() << "no SDL game controller support: " << SDL_GetError();
    // The virtual device has 6 axes, 12 buttons and no hats, which covers the highest numbers in
    // the mapping below, a5 and b9.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 12, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    // SDL treats a joystick as a game controller only through a mapping for its GUID, so this
    // comes before the device is announced to Input.
    SDL_GameControllerAddMapping((std::string(guid) +
                                  ",Test pad,a:b0,b:b1,x:b2,y:b3,start:b6,leftshoulder:b9,"
                                  "leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,")
                                     .c_str());
    // Passes on whatever SDL has queued by itself. The added and removed events are also sent by
    // hand, so the same change may arrive twice, and gamepadCount must still be 1 after the first
    // and 0 after the second.
    auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Input::HandleEvent(e);
    };
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = index;
    Input::HandleEvent(added);
    pump();
    EXPECT_EQ(Input::gamepadCount(), 1);

    // Opens the pad a second time, apart from Input, because the virtual axis and button setters
    // need a joystick handle.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualAxis(stick, 0, 32767);         // left stick right
    SDL_JoystickSetVirtualAxis(stick, 5, 32767);         // right trigger: accelerate
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED); // a: handbrake
    // Makes SDL take over the virtual values. There is no pump before BeginFrame, so Input has to
    // read the pad's current state itself and not rely on axis or button events.
    SDL_JoystickUpdate();
    Input::BeginFrame(0.033f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-3f);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.9f);
    EXPECT_TRUE(Input::GetButton("Handbrake"));

    // The added event carries a device index, but the removed event carries an instance id, so the
    // id is fetched while the stick is still open.
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    Input::HandleEvent(removed);
    Input::BeginFrame(0.033f);
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The fingers start 200 pixels apart around (500, 250) and end 400 apart around (550, 250), hence
// a scale of 400 / 200 = 2 and a drag of 50. The line from finger 1 to finger 2 first points right
// and then up the screen, which is the 90 degree twist.
TEST_F(InputTest, TwoFingersPinchTwistAndDrag) {
    Send(FingerEvent(SDL_FINGERDOWN, 1, 400, 250));
    Send(FingerEvent(SDL_FINGERDOWN, 2, 600, 250));
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(engine::Gestures::PinchScale(), 1.0f) << "just touched down: nothing yet";
    EXPECT_EQ(Input::fingers().size(), 2u);

    // Spread to twice the distance, turned a quarter turn, and the pair moved right by 50.
    Send(FingerEvent(SDL_FINGERMOTION, 1, 550, 450));
    Send(FingerEvent(SDL_FINGERMOTION, 2, 550, 50));
    Input::BeginFrame(0.033f);
    EXPECT_NEAR(engine::Gestures::PinchScale(), 2.0f, 1e-4f);
    EXPECT_NEAR(engine::Gestures::TwistDegrees(), 90.0f, 1e-3f) << "counter-clockwise on screen";
    EXPECT_NEAR(engine::Gestures::ScreenDelta().x, 50.0f, 1e-3f);
    EXPECT_NEAR(engine::Gestures::ScreenDelta().y, 0.0f, 1e-3f);
    // The argument is a distance in front of the view. The result is a step across the view at
    // that depth, so dragging to the right gives a positive x and leaves z alone.
    const glm::vec3 moved = engine::Gestures::WorldDelta(10);
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f) << "at the same depth";

    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(engine::Gestures::PinchScale(), 1.0f) << "values are per frame";
    EXPECT_EQ(engine::Gestures::ScreenDelta(), glm::vec2(0.0f));
}

namespace {
// A member function with its object is registered as the listener, so the same pair has to be
// given again to remove it.
struct TapCatcher {
    std::vector<engine::FingerTap> taps;
    void OnTap(const engine::FingerTap& tap) { taps.push_back(tap); }
};
} // namespace

TEST_F(InputTest, AShortTouchIsATapWithItsRayAndTheDesktopWheelPinchesOrTwists) {
    TapCatcher catcher;
    engine::Gestures::OnFingerTap.Add(&catcher, &TapCatcher::OnTap);
    Send(FingerEvent(SDL_FINGERDOWN, 7, 500, 250));
    Input::BeginFrame(0.033f);
    // Up one frame after down and only 2 pixels away, so it still counts as a tap. The tap reports
    // the place of the release, 502, not that of the touch.
    Send(FingerEvent(SDL_FINGERUP, 7, 502, 251));
    Input::BeginFrame(0.033f);
    ASSERT_EQ(catcher.taps.size(), 1u);
    EXPECT_NEAR(catcher.taps[0].screenPosition.x, 502.0f, 1e-3f);
    EXPECT_NEAR(catcher.taps[0].rayDirection.z, 1.0f, 1e-3f)
        << "the middle of the screen looks straight ahead";

    // A long press or a drag is not a tap; the left mouse button counts as a finger.
    Send(MouseButton(SDL_BUTTON_LEFT, true, 100, 100));
    Input::BeginFrame(0.033f);
    Send(MouseMotion(300, 100, 200, 0));
    Input::BeginFrame(0.033f);
    EXPECT_NEAR(engine::Gestures::ScreenDelta().x, 200.0f, 1e-3f);
    Send(MouseButton(SDL_BUTTON_LEFT, false, 300, 100));
    Input::BeginFrame(0.033f);
    EXPECT_EQ(catcher.taps.size(), 1u);
    // OnFingerTap outlives this test while catcher is a local, so a listener left behind would
    // point to a dead object at the next tap.
    engine::Gestures::OnFingerTap.Remove(&catcher, &TapCatcher::OnTap);

    // One notch changes the scale by a tenth, to 1.1. With the left Ctrl key held the wheel twists
    // instead, 15 degrees a notch, so -2 notches give -30 and the scale stays at 1.
    Send(Wheel(1));
    Input::BeginFrame(0.033f);
    EXPECT_NEAR(engine::Gestures::PinchScale(), 1.1f, 1e-4f);
    Send(KeyEvent(SDL_SCANCODE_LCTRL, true));
    Send(Wheel(-2));
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(engine::Gestures::PinchScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Gestures::TwistDegrees(), -30.0f);
}

TEST_F(InputTest, TheBindingsFileIsCreatedReadAndNeverOverwrittenWhenBad) {
    const auto dir = FreshDir("bindings");
    const auto file = dir / "controls.json";
    ASSERT_TRUE(Input::LoadBindings(file).ok());
    ASSERT_TRUE(std::filesystem::exists(file)) << "a starting point for the player to edit";

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // LoadBindings reads it.
    std::ofstream(file)
        << R"({"buttons": {"Handbrake": {"keys": ["H"]}}, "axes": {"Yaw": {"negative": ["Z"]}}})";
    ASSERT_TRUE(Input::LoadBindings(file).ok());
    Send(KeyEvent(SDL_SCANCODE_H, true));
    Send(KeyEvent(SDL_SCANCODE_Z, true));
    Input::BeginFrame(0.033f);
    EXPECT_TRUE(Input::GetButton("Handbrake"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Yaw"), -1.0f);
    EXPECT_EQ(Input::bindings().axes.at("Yaw").positive, std::vector<Key>{Key::E})
        << "what the file leaves out stays";

    // A file with one wrong key name is refused as a whole. The error gives the file, the path to
    // the entry and the closest valid name.
    const char* bad = R"({"axes": {"Horizontal": {"positive": ["Rigth"]}}})";
    std::ofstream(file) << bad;
    engine::LogCapture log;
    const engine::Result<> refused = Input::LoadBindings(file);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(),
              file.string() +
                  ": axes.Horizontal: positive: \"Rigth\" is not a key name; did you mean \"Right\"?");
    EXPECT_TRUE(
        log.contains(engine::LogLevel::error, "did you mean \"Right\"? (the default controls are used)"));
    // The previous load had put Handbrake on H. A refused file brings back the built-in controls
    // and not the last good ones, so the key is Space again.
    EXPECT_EQ(Input::bindings().buttons.at("Handbrake").keys, std::vector<Key>{Key::Space}) << "the defaults";
    std::ifstream again(file);
    std::stringstream text;
    text << again.rdbuf();
    EXPECT_EQ(text.str(), bad) << "the player's file is left as it was";

    // Each text breaks one rule, and the error is compared in full, so a change of wording in the
    // parser has to be made here too.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1, 2]", "expected a JSON object ({...}) at the top level, found array"},
        {R"({"keys": {}})", "\"keys\" is not a section (axes, buttons)"},
        {R"({"buttons": {"Fire2": {"mouse": [4]}}})",
         "buttons.Fire2: mouse must be a list of mouse buttons 1-3"},
        {R"({"buttons": {"Fire2": {"gamepad": ["z"]}}})",
         "buttons.Fire2: gamepad: \"z\" is not a gamepad button"},
        {R"({"axes": {"Lift": {"speed": 2}}})", "axes.Lift: \"speed\" is not a setting of a binding"},
        {R"({"axes": {"Lift": {"gravity": 0}}})",
         "axes.Lift: gravity must be a number above 0, at most 1000"},
    };
    for (const auto& c : cases) {
        const auto parsed = engine::InputBindings::Parse(c.text, "controls.json");
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error(), std::string("controls.json: ") + c.error);
    }
    // About a million characters in one key name. The message still has to begin the name, so that
    // the player can find it, but must not copy all of it into the log.
    const std::string hugeName(1 << 20, 'Q');
    const auto huge = engine::InputBindings::Parse(
        R"({"axes": {"Lift": {"positive": [")" + hugeName + "\"]}}}", "controls.json");
    EXPECT_FALSE(huge.ok());
    EXPECT_NE(huge.error().find("\"QQQQ"), std::string::npos) << huge.error();
    EXPECT_LT(huge.error().size(), 2000u) << "a long wrong name is cut";
    std::filesystem::remove_all(dir);
}

TEST_F(InputTest, TheMobileInputModeIsKeptAndTiltSteers) {
    const auto dir = FreshDir("mode");
    {
        auto prefs = engine::PreferenceStore::Open(dir);
        ASSERT_TRUE(prefs.ok()) << prefs.error();
        Input::BindPreferences(prefs->get());
        EXPECT_EQ(Input::mobileInputMode(), engine::MobileInputMode::touchButtons);
        Input::SetMobileInputMode(engine::MobileInputMode::tilt);
        // Input holds a plain pointer to the store, which is destroyed at the end of this block,
        // so it is unbound first.
        Input::BindPreferences(nullptr);
    }
    Input::Reset();
    {
        auto prefs = engine::PreferenceStore::Open(dir);
        ASSERT_TRUE(prefs.ok()) << prefs.error();
        Input::BindPreferences(prefs->get());
        EXPECT_EQ(Input::mobileInputMode(), engine::MobileInputMode::tilt) << "read back at the next start";
        Input::BindPreferences(nullptr);
    }
    // Sideways tilt counts double here: x = 0.25 steers 0.5. The override stays on for the next
    // frame too, so the 0 in steering wheel mode comes from the mode and not from a level phone.
    Input::OverrideAcceleration({0.25f, -0.9f, 0.0f});
    Input::BeginFrame(0.033f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f) << "the phone tipped right steers right";
    Input::SetMobileInputMode(engine::MobileInputMode::steeringWheel);
    Input::BeginFrame(0.033f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "tilting steers only in tilt mode";

    // The names are compared as lists, so the order of the controls counts as well. Joystick mode
    // has neither pedals nor steering buttons.
    auto names = [](engine::MobileInputMode m) {
        std::vector<std::string> out;
        for (const auto& c : engine::DrivingControlsFor(m))
            out.push_back(c.name);
        return out;
    };
    EXPECT_EQ(names(engine::MobileInputMode::touchButtons),
              (std::vector<std::string>{"SteerLeft", "SteerRight", "Brake", "Gas", "Handbrake"}));
    EXPECT_EQ(names(engine::MobileInputMode::tilt), (std::vector<std::string>{"Brake", "Gas", "Handbrake"}));
    EXPECT_EQ(names(engine::MobileInputMode::steeringWheel),
              (std::vector<std::string>{"SteeringWheel", "Brake", "Gas", "Handbrake"}));
    EXPECT_EQ(names(engine::MobileInputMode::joystick), (std::vector<std::string>{"Joystick", "Handbrake"}));
    std::filesystem::remove_all(dir);
}
