// Pads through the real input path: SDL's virtual joystick, plugged in while the game runs in its
// window, read by the same event loop and input code as the program's.
#include "engine/ads/ad_networks.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/settings/settings.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/vehicles/vehicle_controller.h"
#include "engine/window/game_view.h"
#include "game/scenes/startup/ad_manager_object.h"
#include "game/state/Game_Manager.h"
#include "game/transport/Collision_Controller.h"
#include "tests/support/game_frame.h"
#include "tests/support/window_shots.h"

#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The virtual pad's layout: six axes and the buttons in SDL's order.
constexpr int kAxes = 6, kButtons = 15;
// These indices must agree with the mapping line written by startWithMappingFile: leftx is a0, the
// triggers a4 and a5, A is b0, B is b1, d-pad down b12 and right b14.
constexpr int kLeftX = 0, kLeftTrigger = 4, kRightTrigger = 5;
constexpr int kButtonA = 0, kButtonB = 1, kDpadDown = 12, kDpadRight = 14;

// Runs a world in a real game window and feeds it a virtual pad. SetUp opens the window,
// startWithMappingFile makes the pad's mapping known, and plugIn then attaches the pad. The
// setters for buttons and axes change only the pad's state, so a test must call frames before it
// checks the effect.
class Pads : public ::testing::Test {
  protected:
    // Declared before the world, which is given a raw pointer to it, so that it is destroyed after
    // the world.
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    std::unique_ptr<engine::GameView> view;
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("towline-pads-" + std::to_string(getpid()));
    int device = -1;
    // Non-null only while the pad is plugged in; unplug relies on this.
    SDL_Joystick* stick = nullptr;
    std::vector<std::pair<Uint16, Uint16>> rumbles; // low and high frequency strengths, as the pad felt them

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // A skip here also skips the test body, but TearDown still runs, so it has to cope with a
        // null view and a folder that was never created.
        if (!display || !*display) GTEST_SKIP() << "no display: these tests run under xvfb-run";
        engine::Input::Reset();
        world.setPrefs(prefs.get());
        engine::GameView::Config config;
        config.window.width = 640;
        config.window.height = 360;
        config.fontFolder = engine::DefaultFontFolder();
        auto opened = engine::GameView::Open(world, config);
        ASSERT_TRUE(opened.ok()) << opened.error();
        view = std::move(*opened);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The pad goes first, while SDL's joystick system is still up and the stick can be closed
        // and detached.
        unplug();
        view.reset();
        engine::Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        std::filesystem::remove_all(folder);
    }

    // Frames as the program plays them: events, input, the world, drawing.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Events are pumped before the input frame begins and the world runs last before
            // drawing, so a pad change made before this call can reach the world within the first
            // frame.
            view->PumpEvents();
            engine::Input::BeginFrame(kFrame);
            world.Frame(kFrame);
            view->Draw();
        }
    }
    static std::string guidOf(int index) {
        // SDL writes the GUID as 32 hex digits and a terminator, so 64 bytes are enough.
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        return guid;
    }
    // The game starts its pads with a mapping file that knows the virtual pad (and has one bad line).
    std::vector<std::string> startWithMappingFile() {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        // A mapping line starts with the pad's GUID, which is known only once a device exists. A
        // probe with the same type, axes and buttons as plugIn's pad is attached to read it, then
        // detached, so that no pad is present when the game starts its gamepads.
        const int probe = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
        EXPECT_GE(probe, 0) << SDL_GetError();
        const std::string guid = guidOf(probe);
        SDL_JoystickDetachVirtual(probe);
        std::ofstream(folder / "gamecontrollerdb.txt")
            << "# pads for the tests\n"
            << "not a mapping\n"
            << guid
            << ",Test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
               "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
               "leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,\n";
        return engine::Input::StartGamepads(folder / "gamecontrollerdb.txt");
    }
    // The pad plugged in; it reports each rumble the game asks of it to `rumbles`.
    void plugIn() {
        SDL_VirtualJoystickDesc pad{};
        // SDL refuses a descriptor whose version does not match, so this must be set.
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = kAxes;
        pad.nbuttons = kButtons;
        pad.userdata = &rumbles;
        // SDL takes a plain function pointer, so the lambda can capture nothing and reaches the
        // list through userdata. Returning 0 tells SDL that the rumble worked.
        pad.Rumble = [](void* felt, Uint16 low, Uint16 high) {
            static_cast<std::vector<std::pair<Uint16, Uint16>>*>(felt)->push_back({low, high});
            return 0;
        };
        device = SDL_JoystickAttachVirtualEx(&pad);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        // Gives the event loop time to see the new device and open it.
        frames(2);
    }
    void unplug() {
        // Makes a second call harmless: a test may unplug the pad itself, and TearDown calls this
        // again.
        if (!stick) return;
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(device);
        stick = nullptr;
    }
    void button(int b, bool down) {
        SDL_JoystickSetVirtualButton(stick, b, down ? SDL_PRESSED : SDL_RELEASED);
    }
    // Press and release each get a frame of their own; set back to back, the press would be
    // overwritten before the events are pumped.
    void tap(int b) {
        button(b, true);
        frames(1);
        button(b, false);
        frames(1);
    }
    void tapA() { tap(kButtonA); }
    std::string focusedName() {
        engine::Button* b = engine::NavigationOf(world).focused();
        return b ? b->sceneObject().name() : "none";
    }
    // Mission 1 of the sports mode, its objective read, with the mapping file's pad known.
    void startMission() {
        startWithMappingFile();
        // Mission and mode are set before the scene loads, so that they are in place when it is
        // built.
        Game_Manager::Instance()->missionNumber = 1;
        Game_Manager::Instance()->gameMode = "Sports";
        world.LoadSceneImmediately("MainScene");
        frames(4);
        // Presses the dialog's button directly, so no pad or key is used before the test's own
        // input.
        if (auto* ok = world.FindAnyByName("MessagePanel")->FindChild("Panel/Ok"))
            ok->GetComponent<engine::Button>()->Press();
        frames(10);
    }
    // The first object that carries both components, or null if there is none. The walk cannot
    // stop early, so later matches are passed over.
    engine::SceneObject* truck() const {
        engine::SceneObject* found = nullptr;
        world.ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.GetComponent<Collision_Controller>() &&
                o.GetComponent<engine::VehicleController>())
                found = &o;
        });
        return found;
    }
};

TEST_F(Pads, APadPluggedInAtTheMenuMovesTheFocusAndPressesWithA) {
    const auto problems = startWithMappingFile();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("gamecontrollerdb.txt: line 2 is not a pad mapping"), std::string::npos)
        << problems[0];
    world.LoadSceneImmediately("garage_scene");
    if (auto* overlay = world.FindAnyByName("LoadingOverlay")) overlay->SetActive(false);
    frames(5);
    EXPECT_EQ(engine::Input::gamepadCount(), 0);
    plugIn();
    EXPECT_EQ(engine::Input::gamepadCount(), 1) << "opened on hot-plug";

    engine::FocusNavigation& navigation = engine::NavigationOf(world);
    // The first A only brings up the focus. The listener is added after it, so the count of 1
    // comes from the second A alone.
    tapA();
    engine::Button* focused = navigation.focused();
    ASSERT_NE(focused, nullptr) << "the first A shows the focus";
    int presses = 0;
    focused->AddListener([&] { ++presses; });
    tapA();
    EXPECT_EQ(presses, 1) << focused->sceneObject().name();
}

TEST_F(Pads, TheFocusStartsOnTheScreenInFrontAndAFullScreenAdAnswersThePadNotTheMenuBehind) {
    startWithMappingFile();
    {
        engine::World::BuildScope scope(world);
        ad_manager_object::BuildOnce(world);
    }
    engine::AdNetworks& ads = engine::AdNetworksOf(world);
    frames(2);
    ads.CompletePendingLoads();
    world.LoadSceneImmediately("garage_scene"); // the first run: the how-to-play card is offered
    if (auto* overlay = world.FindAnyByName("LoadingOverlay")) overlay->SetActive(false);
    frames(5);
    ads.CompletePendingLoads();
    plugIn();
    tap(kDpadDown);
    EXPECT_EQ(focusedName(), "OfferHowToPlay") << "the card's primary button, not the free coins up high";
    tap(kDpadRight);
    EXPECT_EQ(focusedName(), "OfferSkip");
    tapA();
    ASSERT_FALSE(world.FindAnyByName("HowToPlayOfferCard")->activeSelf());
    EXPECT_EQ(focusedName(), "PlayButton") << "the card went: the menu's primary button";

    // Sets the focus directly instead of walking there with the d-pad, so the test does not depend
    // on the menu's layout.
    engine::NavigationOf(world).Focus(world.FindAnyByName("FreeCoinsButton")->GetComponent<engine::Button>());
    tapA();
    const auto shown = ads.showing(); // a rewarded ad or video, whichever network filled
    ASSERT_TRUE(shown == engine::FullScreenAdKind::rewarded ||
                shown == engine::FullScreenAdKind::videoRewarded);
    // With the ad up, two presses of A and one step down must neither close it nor move the menu's
    // focus; both are checked below.
    tapA();
    tap(kDpadDown);
    tapA();
    EXPECT_EQ(ads.showing(), shown) << "A would forfeit the reward";
    EXPECT_EQ(focusedName(), "FreeCoinsButton") << "the menu behind did not move";
    tap(kButtonB);
    frames(2);
    EXPECT_FALSE(ads.showing()) << "B closes it";
    EXPECT_TRUE(world.FindAnyByName("PlayButton")->activeInHierarchy()) << "and does not go back behind it";
    EXPECT_EQ(focusedName(), "FreeCoinsButton");
}

TEST_F(Pads, TheStickSteersTheTruckAndUnpluggingMidMissionPausesNothing) {
    startMission();
    plugIn();
    engine::SceneObject* driven = truck();
    ASSERT_NE(driven, nullptr);
    const glm::vec3 ahead = driven->transform().forward();
    SDL_JoystickSetVirtualAxis(stick, kRightTrigger, 32767); // accelerate
    SDL_JoystickSetVirtualAxis(stick, kLeftX, 32767);        // full right
    frames(60);
    EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), 1.0f, 1e-3f);
    const glm::vec3 now = driven->transform().forward();
    // The cross product's y is the sine of the turn about the vertical and the dot product its
    // cosine, so atan2 gives a signed angle. Only its size is tested: more than 0.2 radians, about
    // 11 degrees.
    const float turned = std::atan2(glm::cross(now, ahead).y, glm::dot(now, ahead));
    EXPECT_GT(std::abs(turned), 0.2f) << "the truck turned";

    // The stick is still held full right and the trigger pulled when the pad goes, so the axis
    // must fall back to 0 and not keep its last value.
    unplug();
    frames(30);
    EXPECT_EQ(engine::Input::gamepadCount(), 0);
    EXPECT_EQ(world.time().timeScale, 1.0f) << "nothing paused";
    EXPECT_FALSE(world.FindAnyByName("PauseDialog")->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
}

} // namespace

namespace {

// The triggers are pedals: how far one is pulled is how hard the truck drives or brakes. (The virtual
// pad's trigger axes run from -32768, let go, to 32767, pulled all the way.)
TEST_F(Pads, TheTriggersArePedalsThatDriveAndBrakeAsFarAsTheyArePulled) {
    startMission();
    plugIn();
    constexpr Sint16 kLetGo = -32768;
    // Raw 0 is already half a pull, so both triggers are put at rest explicitly before anything is
    // measured.
    SDL_JoystickSetVirtualAxis(stick, kLeftTrigger, kLetGo);
    SDL_JoystickSetVirtualAxis(stick, kRightTrigger, kLetGo);
    auto& truckController = *truck()->GetComponent<engine::VehicleController>();
    // The response is not linear: a throttle at raw 0 is pulled 0.5 but expected to give 0.41,
    // while a brake at -16384 is pulled 0.25 and expected to give 0.34. The order matters too,
    // since the two throttle rows bring the truck up to speed for the brake row.
    const struct {
        int axis;
        Sint16 pull;
        float throttle, brake;                      // 0..1, as the truck's last physics step took them
    } pulls[] = {{kRightTrigger, 0, 0.41f, 0},      // half-way
                 {kRightTrigger, 32767, 1, 0},      // all the way
                 {kLeftTrigger, -16384, 0, 0.34f}}; // a quarter of the brake: it bites early
    for (const auto& p : pulls) {
        SDL_JoystickSetVirtualAxis(stick, p.axis, p.pull);
        frames(p.axis == kLeftTrigger ? 2 : 30); // up to some speed first, then the brake
        EXPECT_NEAR(truckController.throttleInput(), p.throttle, 0.05f) << p.pull;
        EXPECT_NEAR(truckController.brakeInput(), p.brake, 0.05f) << p.pull;
        // Lets go before the next row, which expects the other pedal to read 0.
        SDL_JoystickSetVirtualAxis(stick, p.axis, kLetGo);
    }
}

// A hit that costs health shakes the pad itself, harder for a harder hit; the setting turns it off.
TEST_F(Pads, AHitThatCostsHealthRumblesThePadByItsSizeUnlessTurnedOff) {
    startMission();
    plugIn();
    engine::Collider* body = truck()->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(body, nullptr);
    // Returns the low-frequency strength of the first rumble that the hit caused, or 0 if the pad
    // felt none.
    auto hit = [&](const char* what, float speed) {
        engine::SceneObject* other = world.CreateObject(what);
        other->setTag(what);
        // Placed 40 units away so that the bodies do not touch by themselves; the hit comes from
        // SimulateCollision, at exactly the given speed.
        other->transform().setPosition(truck()->transform().position() + glm::vec3(0, 0, 40));
        other->AddComponent<engine::CapsuleCollider>();
        other->AddComponent<engine::Animator>();
        frames(1);
        // Cleared just before the hit, so that earlier rumbles are not taken for this one.
        rumbles.clear();
        engine::PhysicsOf(world).SimulateCollision(*body, *other->GetComponent<engine::Collider>(), speed);
        frames(1);
        world.Destroy(other);
        frames(30); // the damage's grace time
        return rumbles.empty() ? 0 : int(rumbles.front().first);
    };
    // The two hits run in this order, one after the other. Strengths go up to 65535, so 0x4000 =
    // 16384 is about a quarter of full.
    const int man = hit("Pedestrain", 0.5f), car = hit("TrafficCar", 5);
    EXPECT_GT(man, 0x4000) << "a man knocked down: felt on the pad";
    EXPECT_GT(car, man) << "a traffic car, harder";
    engine::Settings::Change([](engine::PlayerSettings& s) { s.rumble = false; });
    EXPECT_EQ(hit("TrafficCar", 5), 0) << "rumble turned off";
    // The settings are shared by the whole process, so the change is undone for the tests that
    // follow.
    engine::Settings::Reset();
}

// The on-screen driving controls come with a touch and go when the keys or a pad drive.
TEST_F(Pads, TouchControlsShowWhileTouchIsUsedAndHideWhileKeysOrAPadDrive) {
    startMission();
    plugIn();
    // Visibility is read from the group's alpha, not from whether the object is active.
    auto shown = [&] {
        return world.FindAnyByName("VehicleControls")->GetComponent<engine::CanvasGroup>()->alpha > 0.0f;
    };
    auto touch = [&] {
        // SDL copies a pushed event, so one struct serves for finger down and finger up. Touch
        // positions run from 0 to 1 across the window: this one is at mid-width, a fifth of the
        // way down.
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.2f;
        e.tfinger.fingerId = 7;
        SDL_PushEvent(&e);
        e.type = SDL_FINGERUP;
        SDL_PushEvent(&e);
        frames(2);
    };
    EXPECT_TRUE(shown()) << "until the keys or a pad are used";
    SDL_JoystickSetVirtualAxis(stick, kLeftX, 32767);
    frames(2);
    // The stick is centred again before the check, so the controls must stay hidden after the
    // pad's input has ended.
    SDL_JoystickSetVirtualAxis(stick, kLeftX, 0);
    frames(2);
    EXPECT_FALSE(shown()) << "the pad drives";
    touch();
    EXPECT_TRUE(shown()) << "back with the next touch";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    frames(2);
    EXPECT_FALSE(shown()) << "the keys drive";
    touch();
    EXPECT_TRUE(shown());
}

} // namespace
