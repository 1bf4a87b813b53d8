// Pads through the real input path: SDL's virtual joystick, plugged in while the game runs in its
// window, read by the same event loop and input code as the program's.
#include "engine/ads/ad_networks.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/vehicles/vehicle_controller.h"
#include "engine/window/game_view.h"
#include "game/scenes/startup/ad_manager_object.h"
#include "game/state/Game_Manager.h"
#include "game/transport/Collision_Controller.h"
#include "tests/support/window_shots.h"

#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// The virtual pad's layout: six axes and the buttons in SDL's order.
constexpr int kAxes = 6, kButtons = 15;
constexpr int kLeftX = 0, kLeftTrigger = 4, kRightTrigger = 5;
constexpr int kButtonA = 0, kButtonB = 1, kDpadDown = 12, kDpadRight = 14;

class Pads : public ::testing::Test {
  protected:
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    std::unique_ptr<engine::GameView> view;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("towline-pads-" + std::to_string(getpid()));
    int device = -1;
    SDL_Joystick* stick = nullptr;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: these tests run under xvfb-run";
        engine::Input::Reset();
        world.setPrefs(prefs.get());
        engine::GameView::Config config;
        config.window.width = 640;
        config.window.height = 360;
        config.fontFolder = engine::DefaultFontFolder();
        std::string error;
        view = engine::GameView::Open(world, config, error);
        ASSERT_TRUE(view) << error;
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        unplug();
        view.reset();
        engine::Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        std::filesystem::remove_all(folder);
    }

    // Frames as the program plays them: events, input, the world, drawing.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            view->PumpEvents();
            engine::Input::BeginFrame(kFrame);
            world.Frame(kFrame);
            view->Draw();
        }
    }
    static std::string guidOf(int index) {
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        return guid;
    }
    // The game starts its pads with a mapping file that knows the virtual pad (and has one bad line).
    std::vector<std::string> startWithMappingFile() {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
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
    void plugIn() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        frames(2);
    }
    void unplug() {
        if (!stick) return;
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(device);
        stick = nullptr;
    }
    void button(int b, bool down) {
        SDL_JoystickSetVirtualButton(stick, b, down ? SDL_PRESSED : SDL_RELEASED);
    }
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

    engine::NavigationOf(world).Focus(world.FindAnyByName("FreeCoinsButton")->GetComponent<engine::Button>());
    tapA();
    const auto shown = ads.showing(); // a rewarded ad or video, whichever network filled
    ASSERT_TRUE(shown == engine::FullScreenAdKind::rewarded ||
                shown == engine::FullScreenAdKind::videoRewarded);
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
    startWithMappingFile();
    Game_Manager::Instance()->missionNumber = 1;
    Game_Manager::Instance()->gameMode = "Sports";
    world.LoadSceneImmediately("MainScene");
    frames(4);
    if (auto* ok = world.FindAnyByName("MessagePanel")->FindChild("Panel/Ok"))
        ok->GetComponent<engine::Button>()->Press();
    frames(10);
    plugIn();
    engine::SceneObject* driven = truck();
    ASSERT_NE(driven, nullptr);
    const glm::vec3 ahead = driven->transform().forward();
    SDL_JoystickSetVirtualAxis(stick, kRightTrigger, 32767); // accelerate
    SDL_JoystickSetVirtualAxis(stick, kLeftX, 32767);        // full right
    frames(60);
    EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), 1.0f, 1e-3f);
    const glm::vec3 now = driven->transform().forward();
    const float turned = std::atan2(glm::cross(now, ahead).y, glm::dot(now, ahead));
    EXPECT_GT(std::abs(turned), 0.2f) << "the truck turned";

    unplug();
    frames(30);
    EXPECT_EQ(engine::Input::gamepadCount(), 0);
    EXPECT_EQ(world.time().timeScale, 1.0f) << "nothing paused";
    EXPECT_FALSE(world.FindAnyByName("PauseDialog")->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
}

} // namespace
