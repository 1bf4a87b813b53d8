// The start-up scene and the small scene helpers: the delayed menu load, the loading overlay and its
// guard, the first-mission hint and the leftover remover.
#include "engine/ads/ad_networks.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/IAdManager.h"
#include "game/menus/Starter.h"
#include "game/state/DrivePark.h"
#include "game/state/Loading.h"
#include "game/state/LoadingEnable.h"
#include "game/state/NDestroy_Me.h"
#include "menu_world.h"

namespace {

// Steps a world through simulated time and looks just before and just after each timed change: the
// menu load at one second, the corner banners at five, the overlay's end at three and the hint's
// end at six. Some cases load the Startup scene, while others build a few objects by hand and
// switch them on to start the component under test. The ad facade, the mission number and the
// isLoad flag are shared outside the world, so a case that depends on one sets or compares it
// itself.
struct StartUp : ::testing::Test, MenuWorld {};

TEST_F(StartUp, TheSplashLoadsTheMenuThroughTheLoadingScreenAfterOneSecond) {
    std::vector<std::string> shown;
    world.loadingScreen = [&](engine::World&, const std::string& scene) { shown.push_back(scene); };
    Load("Startup");
    EXPECT_TRUE(Active("Logo"));
    ASSERT_NE(IAdManager::Instance, nullptr) << "the start-up scene makes the ad facade";
    // The two steps put the checks at 0.9 and 1.1 seconds, on either side of the one-second delay.
    Seconds(0.9);
    EXPECT_EQ(world.activeSceneName(), "Startup");
    Seconds(0.2);
    EXPECT_EQ(world.activeSceneName(), "garage_scene");
    EXPECT_EQ(shown, std::vector<std::string>{"garage_scene"});
    EXPECT_NE(IAdManager::Instance, nullptr) << "and it survives the load";
    EXPECT_EQ(prefs->GetInt("Earning"), 100);

    IAdManager* facade = IAdManager::Instance;
    Load("Startup"); // started again: still one facade
    EXPECT_EQ(IAdManager::Instance, facade);
    // The hook refers to the local `shown`, while the world belongs to the fixture and outlives
    // this body, so the hook is cleared before the list goes away.
    world.loadingScreen = nullptr;
}

TEST_F(StartUp, TheTopCornerBannersAreAskedForOnlyIfTheSplashIsStillUpAfterFiveSeconds) {
    engine::AdNetworks& ads = engine::AdNetworksOf(world);
    // Pending loads are completed first, so a banner that was asked for counts as visible and is
    // not mistaken for one never requested. The result is true only when both corners are visible.
    const auto cornerBanners = [&] {
        ads.CompletePendingLoads();
        return ads.bannerState(engine::BannerSlot::left) == engine::AdNetworks::BannerState::visible &&
               ads.bannerState(engine::BannerSlot::right) == engine::AdNetworks::BannerState::visible;
    };
    Load("Startup");
    // A scene name that does not exist keeps Startup active past the one-second load, so the
    // five-second mark is reached with the splash still up.
    world.FindFirst<Starter>()->sceneName = "NoSuchScene"; // the menu never comes
    Seconds(4.9);
    EXPECT_FALSE(cornerBanners());
    Seconds(0.2);
    EXPECT_TRUE(cornerBanners());
}

TEST_F(StartUp, OnceTheMenuIsUpTheStartUpAsksForNoCornerBanners) {
    engine::AdNetworks& ads = engine::AdNetworksOf(world);
    Load("Startup");
    // Six seconds pass both the menu load and the five-second mark. Each corner is then checked by
    // itself, so that a single visible banner fails the test too.
    Seconds(6);
    ads.CompletePendingLoads();
    EXPECT_NE(ads.bannerState(engine::BannerSlot::left), engine::AdNetworks::BannerState::visible);
    EXPECT_NE(ads.bannerState(engine::BannerSlot::right), engine::AdNetworks::BannerState::visible);
}

// A loading overlay and a screen that guards it, as the menu has them.
struct Overlay : ::testing::Test, MenuWorld {
    // The MenuWorld base is built before these members, so the world is ready here. The order
    // matters: group is added to overlay, which must exist first.
    engine::SceneObject* overlay = world.CreateObject("Overlay");
    engine::CanvasGroup* group = overlay->AddComponent<engine::CanvasGroup>();
    engine::SceneObject* screen = world.CreateObject("Screen");

    Overlay() {
        overlay->AddComponent<Loading>();
        overlay->SetActive(false);
        // The screen is switched off before its guard is added, so the guard has both of its
        // fields set by the time a test switches the screen on.
        screen->SetActive(false);
        auto* guard = screen->AddComponent<LoadingEnable>();
        guard->Loading = overlay;
        guard->loadingG = group;
    }
};

TEST_F(Overlay, ShowsForThreeSecondsOfRealTimeWhateverTheTimeScale) {
    // Alpha starts below 1 to show that a new showing resets it. A time scale of 0 stops scaled
    // time, so an overlay that counted scaled seconds would never go away.
    group->alpha = 0.2f;
    world.time().timeScale = 0.0f;
    screen->SetActive(true);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(group->alpha, 1.0f);
    Seconds(2.9);
    EXPECT_TRUE(overlay->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(Overlay, ASecondShowingWhileUpKeepsItsAlphaAndIsLoadSkipsItOnce) {
    screen->SetActive(true);
    group->alpha = 0.4f; // fading out, say
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(group->alpha, 0.4f) << "already shown: left as it is";
    // This runs past the three seconds, so the overlay is down again before the isLoad part
    // begins.
    Seconds(3.1);

    // One activation uses the flag up: the first leaves the overlay hidden and clears isLoad, and
    // the next shows the overlay as usual.
    NMain_Menu::isLoad = true;
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(NMain_Menu::isLoad);
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(overlay->activeSelf()) << "skipped once only";
}

TEST_F(StartUp, TheDriveHintShowsForSixSecondsOnTheFirstMissionOnly) {
    for (int mission : {0, 1, 9}) {
        MenuWorld w;
        Game_Manager::Instance()->missionNumber = mission;
        engine::SceneObject* message = w.world.CreateObject("DriveMsg");
        message->SetActive(false);
        engine::SceneObject* hud = w.world.CreateObject("Hud");
        // The object stays off until DriveMsg is assigned, so switching it on is what starts the
        // hint, with the mission number already set.
        hud->SetActive(false);
        hud->AddComponent<DrivePark>()->DriveMsg = message;
        hud->SetActive(true);
        EXPECT_EQ(message->activeSelf(), mission == 0) << mission;
        // The checks fall at 5.9 and 6.1 seconds. For missions 1 and 9 the message must stay
        // hidden throughout.
        w.Seconds(5.9);
        EXPECT_EQ(message->activeSelf(), mission == 0) << mission;
        w.Seconds(0.2);
        EXPECT_FALSE(message->activeSelf()) << mission;
    }
}

TEST_F(StartUp, TheLeftoverRemoverDestroysTheTaggedObjectIfThereIsOne) {
    engine::SceneObject* heli = world.CreateObject("OldHeli");
    // The tag is what marks an object for removal; the name OldHeli only lets the test look it up
    // afterwards.
    heli->setTag("Heli");
    engine::SceneObject* other = world.CreateObject("Truck");
    other->setTag("Truck");
    world.CreateObject("Cleaner")->AddComponent<NDestroy_Me>();
    Frames(1);
    EXPECT_EQ(world.FindAnyByName("OldHeli"), nullptr);
    EXPECT_NE(world.FindAnyByName("Truck"), nullptr);
    world.CreateObject("SecondCleaner")->AddComponent<NDestroy_Me>(); // nothing tagged left: nothing happens
    Frames(1);
    EXPECT_NE(world.FindAnyByName("Truck"), nullptr);
}

} // namespace
