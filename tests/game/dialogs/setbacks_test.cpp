/*
 * Tests what happens when a transport mission goes wrong: the time-over, drowned, repair and
 * health dialogs, the water that fails a level, and the scenery swap at the water line. Most tests
 * open a dialog in the transport scene, advance a simulated clock of 30 frames a second, and then
 * read the time scale, the ad on show and the scene loads requested. Tests that expect an ad call
 * settleAds() before opening anything. Smaller fixtures build their own worlds, one with the
 * dialogs but no ad manager and two with only the objects the water components need.
 */
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/Repair_Dialog.h"
#include "game/dialogs/Under_Water.h"
#include "game/dialogs/Water_Fail.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using in_game_dialogs::kDrowned;
using in_game_dialogs::kIncreaseHealth;
using in_game_dialogs::kRepair;
using in_game_dialogs::kTimeOver;

// Loads the scene once for each test; tests that loop over dialogs and change time or flags load
// it again for each case, so that no pause or flag carries over.
class Setbacks : public DialogTest {
  protected:
    Setbacks() { loadTransport(); }
    float panelScale(const char* dialog) const { return part(dialog, "Panel")->transform().localScale().x; }
};

// The dialogs end at different panel sizes, 0.8 for time over and 1.0 for the others, but share
// the same timing and the same near-stop of 0.001.
TEST_F(Setbacks, EachPausingDialogScalesInThenSlowsTheWorld) {
    const std::pair<const char*, float> dialogs[] = {{kTimeOver, 0.8f}, {kDrowned, 1.0f}, {kRepair, 1.0f}};
    for (auto [dialog, scale] : dialogs) {
        SCOPED_TRACE(dialog);
        loadTransport();
        open(dialog);
        // Seven frames are 0.23 s and the eighth ends at 0.27 s. The world must still run at full
        // speed before that frame, because the pause takes hold only once the panel has scaled in.
        frames(7);
        EXPECT_EQ(timeScale(), 1.0f);
        frames(1);
        EXPECT_FLOAT_EQ(panelScale(dialog), scale);
        EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    }
}

// The pause comes about eight frames after opening, so a dialog closed after two still has it
// ahead. Closing must drop it, or the world would stay slowed with no dialog left to restore it.
TEST_F(Setbacks, ADialogClosedByItsRewardBeforeThePauseTookHoldLeavesTheWorldRunning) {
    for (const char* dialog : {kTimeOver, kDrowned, kRepair}) {
        SCOPED_TRACE(dialog);
        loadTransport();
        open(dialog);
        frames(2);
        // Raising the event directly stands for a watched video, so this test needs no ad to be
        // loaded.
        IAdManager::OnRewardedAdCompleteEvent.Raise();
        EXPECT_FALSE(isOpen(dialog));
        // One second is 30 frames, well past the point where the pause would have come.
        seconds(1);
        EXPECT_EQ(timeScale(), 1.0f);
    }
}

TEST_F(Setbacks, RestartAndMenuOfTheTimeOverDrownedAndRepairDialogs) {
    for (const char* dialog : {kTimeOver, kDrowned, kRepair}) {
        SCOPED_TRACE(dialog);
        for (const char* button : {"Restart", "GoToMenu"}) {
            SCOPED_TRACE(button);
            loadTransport();
            // Emptied by hand because the menu button of the previous dialog leaves an entry,
            // which would break the check that Restart does not go through the loader.
            loaderLoads.clear();
            // Both flags start as true so that a Restart that clears them can be told from a menu
            // button that leaves them alone.
            game().isTrailerAttach = true;
            game().isMissionDone = true;
            open(dialog);
            // The repair dialog has its Restart and GoToMenu on the declined panel, which is shown
            // only after the offer is turned down.
            if (std::string(dialog) == kRepair) component<Repair_Dialog>(kRepair)->Cancel();
            // Half a second is 15 frames, so the pause is in force and the button really has to
            // bring the time scale back from 0.001 to 1.
            seconds(0.5);
            const std::string panel = std::string(dialog) == kRepair ? "Panel/RepairDeclined/" : "Panel/";
            ASSERT_TRUE(press(dialog, panel + button));
            EXPECT_EQ(timeScale(), 1.0f);
            frames(1);
            if (std::string(button) == "Restart") {
                EXPECT_EQ(loads, std::vector<std::string>{dialog_tests::kTransportTestScene});
                EXPECT_TRUE(loaderLoads.empty());
                EXPECT_FALSE(game().isTrailerAttach);
                EXPECT_FALSE(game().isMissionDone);
            } else {
                EXPECT_EQ(loaderLoads, std::vector<std::string>{"garage_scene"});
                EXPECT_TRUE(game().isTrailerAttach) << "the way to the menu keeps the flags";
            }
        }
    }
}

// The limit is exclusive: a device with exactly 1024 shows nothing, and one with 1025 gets the
// interstitial.
TEST_F(Setbacks, TimeOverAndDrownedShowTheirInterstitialsOnlyAbove1024MB) {
    settleAds();
    const std::pair<const char*, engine::FullScreenAdKind> dialogs[] = {
        {kTimeOver, engine::FullScreenAdKind::interstitial},
        {kDrowned, engine::FullScreenAdKind::interstitial}};
    for (auto [dialog, kind] : dialogs) {
        SCOPED_TRACE(dialog);
        NMain_Menu::PhoneMemorySize = 1024;
        open(dialog);
        EXPECT_FALSE(adShowing());
        object(dialog)->SetActive(false);
        NMain_Menu::PhoneMemorySize = 1025;
        open(dialog);
        EXPECT_EQ(adShowing(), kind);
        // The ad has to be gone before the next case, whose first check is that nothing is
        // showing.
        engine::AdNetworksOf(world).PlayerCloses();
        object(dialog)->SetActive(false);
        seconds(6); // the next interstitial has loaded
    }
}

// The health dialog is covered here too, although it takes no part in the pause, restart and
// interstitial tests above.
TEST_F(Setbacks, TheirWatchAdButtonsAskForARewardedAd) {
    settleAds();
    for (const char* dialog : {kTimeOver, kDrowned, kIncreaseHealth}) {
        SCOPED_TRACE(dialog);
        open(dialog);
        ASSERT_TRUE(press(dialog, "Panel/WatchAd"));
        EXPECT_EQ(adShowing(), engine::FullScreenAdKind::rewarded);
        engine::AdNetworksOf(world).PlayerCloses();
        object(dialog)->SetActive(false);
        seconds(3); // the next rewarded ad has loaded
    }
}

// Counts real time: 150 frames at 30 a second make five seconds. Counted in world time at 0.001,
// the same wait would take well over an hour.
TEST_F(Setbacks, TheRepairVideoStartsByItselfFiveSecondsOfRealTimeAfterOpening) {
    settleAds();
    open(kRepair);
    EXPECT_TRUE(component<Repair_Dialog>(kRepair)->isRewardAds);
    frames(149); // 4.97 s, the world at 0.001 for nearly all of it
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    EXPECT_FALSE(adShowing());
    frames(1);
    EXPECT_EQ(adShowing(), engine::FullScreenAdKind::rewarded);
}

// The offer is declined at four seconds, one second before the video would start by itself. Three
// more seconds take the clock to about seven, so a countdown that had survived the decline would
// have shown its ad by then.
TEST_F(Setbacks, DecliningTheRepairCancelsTheVideoAndShowsThePlainFailurePanel) {
    settleAds();
    NMain_Menu::PhoneMemorySize = 2048;
    open(kRepair);
    EXPECT_TRUE(part(kRepair, "Panel/RepairOffer")->activeInHierarchy());
    EXPECT_FALSE(part(kRepair, "Panel/RepairDeclined")->activeInHierarchy());
    seconds(4);
    ASSERT_TRUE(press(kRepair, "Panel/RepairOffer/No"));
    EXPECT_FALSE(component<Repair_Dialog>(kRepair)->isRewardAds);
    EXPECT_FALSE(part(kRepair, "Panel/RepairOffer")->activeInHierarchy());
    EXPECT_TRUE(part(kRepair, "Panel/RepairDeclined")->activeInHierarchy());
    EXPECT_EQ(adShowing(), engine::FullScreenAdKind::interstitial) << "the decline's interstitial";
    EXPECT_FLOAT_EQ(timeScale(), 0.001f) << "still paused";
    // With the interstitial closed, an ad seen after the wait could only be the repair video.
    engine::AdNetworksOf(world).PlayerCloses();
    seconds(3);
    EXPECT_FALSE(adShowing()) << "no video once declined";
}

// At 1024 the decline brings no interstitial, and six seconds is longer than the five-second wait,
// so the cancelled video is ruled out as well.
TEST_F(Setbacks, DecliningOnASmallDeviceShowsNothing) {
    settleAds();
    NMain_Menu::PhoneMemorySize = 1024;
    open(kRepair);
    component<Repair_Dialog>(kRepair)->Cancel();
    seconds(6);
    EXPECT_FALSE(adShowing());
}

// Closing the dialog must cancel its countdown. The first opening used up one second, so a
// leftover timer would fire about four seconds into the second opening. Nothing showing at 4.9 s
// proves it is gone, and the ad at 5.1 s proves that a full new wait was started.
TEST_F(Setbacks, ARepairOpenedAgainOffersItsVideoAgain) {
    settleAds();
    open(kRepair);
    seconds(1);
    object(kRepair)->SetActive(false);
    EXPECT_FALSE(component<Repair_Dialog>(kRepair)->isRewardAds);
    open(kRepair);
    seconds(4.9);
    EXPECT_FALSE(adShowing()) << "the first opening's wait is gone with it";
    seconds(0.2);
    EXPECT_EQ(adShowing(), engine::FullScreenAdKind::rewarded);
}

// The same dialogs in a scene without the ad manager.
class NoAdManager : public DialogTest {
  protected:
    // Builds only the dialogs into the world, so IAdManager::Instance stays null, which the test
    // checks before it relies on it.
    NoAdManager() {
        engine::World::BuildScope scope(world);
        dialog_tests::BuildDialogsScene(world, in_game_dialogs::Scene::transport);
    }
};

TEST_F(NoAdManager, TheVideoButtonsAndTheRepairsVideoDoNothingAndRestartStillWorks) {
    ASSERT_EQ(IAdManager::Instance, nullptr);
    NMain_Menu::PhoneMemorySize = 4096;
    open(kRepair);
    EXPECT_TRUE(part(kRepair, "Panel/RepairDeclined")->activeInHierarchy()) << "no video to promise";
    // Longer than the five-second wait, so a video start without a manager would have been
    // attempted by now; the dialog has to stay open through it.
    seconds(6);
    EXPECT_TRUE(isOpen(kRepair));
    object(kRepair)->SetActive(false);
    open(kTimeOver);
    seconds(1);
    EXPECT_TRUE(press(kTimeOver, "Panel/WatchAd"));
    EXPECT_TRUE(isOpen(kTimeOver));
    EXPECT_FALSE(log.contains(engine::LogLevel::error, ""));
    EXPECT_TRUE(press(kTimeOver, "Panel/Restart"));
    EXPECT_EQ(timeScale(), 1.0f);
}

// Water that fails the level, and the scenery switch at the water line, in a scene of their own.
class Water : public DialogTest {
  protected:
    engine::SceneObject* failPanel = nullptr;
    Water_Fail* water = nullptr;

    // The panel starts hidden, so its becoming active is the sign of a failed level.
    Water() {
        engine::World::BuildScope scope(world);
        failPanel = world.CreateObject("FailPanel");
        failPanel->SetActive(false);
        engine::SceneObject* lake = world.CreateObject("Lake");
        lake->AddComponent<engine::BoxCollider>()->isTrigger = true;
        water = lake->AddComponent<Water_Fail>();
        water->levelFailPanel = failPanel;
    }

    // Creates a new object for each call. The world owns it, so the returned reference is valid
    // only as long as that object exists.
    engine::Collider& body(const char* tag) {
        engine::SceneObject* o = world.CreateObject(std::string(tag) + "Body");
        o->setTag(tag);
        return *o->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(Water, ACarOrATruckInTheWaterFailsTheLevelAnythingElseDoesNot) {
    const std::pair<const char*, bool> cases[] = {
        {"Car", true}, {"Truck", true}, {"Trailer", false}, {"Untagged", false}};
    for (auto [tag, fails] : cases) {
        SCOPED_TRACE(tag);
        // Hidden again for each case; otherwise the panel opened by the car would make the truck
        // pass and the trailer fail.
        failPanel->SetActive(false);
        // The trigger callback is called directly, so the outcome depends on the tag alone and not
        // on positions or a physics step.
        water->OnTriggerEnter(body(tag));
        EXPECT_EQ(failPanel->activeSelf(), fails);
    }
}

class UnderWater : public DialogTest {
  protected:
    engine::Camera* camera = nullptr;
    engine::SceneObject* rig = nullptr;
    engine::SceneObject* above = nullptr;
    engine::SceneObject* below = nullptr;

    // Takes the starting height because the swap behaves differently when the rig begins below the
    // line. Both scenery objects start active, and the camera gets depthOnly and 800, values that
    // neither side of the line sets, so an untouched camera can be recognised.
    void build(float startHeight) {
        engine::World::BuildScope scope(world);
        engine::SceneObject* cam = world.CreateObject("Camera");
        cam->setTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClear::depthOnly; // the scene's own set-up
        camera->farClipPlane = 800;
        above = world.CreateObject("AboveWater");
        below = world.CreateObject("BelowWater");
        rig = world.CreateObject("Rig");
        rig->transform().setPosition({0, startHeight, 0});
        auto* swap = rig->AddComponent<Under_Water>();
        swap->outWaterEnvoirnment = above;
        swap->underWaterEnvoirnment = below;
    }
};

TEST_F(UnderWater, SwapsSceneryAndCameraAtTheWaterLine) {
    build(20);
    frames(1);
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0, 0.4f, 0.7f, 1));
    EXPECT_TRUE(above->activeSelf());
    EXPECT_FALSE(below->activeSelf());
    EXPECT_EQ(camera->clearFlags, engine::CameraClear::skybox);
    EXPECT_EQ(camera->farClipPlane, 500);

    // Just under the line at 7: one frame is enough to swap the scenery, the clear mode and the
    // far plane together.
    rig->transform().setPosition({0, 6.9f, 0});
    frames(1);
    EXPECT_FALSE(above->activeSelf());
    EXPECT_TRUE(below->activeSelf());
    EXPECT_EQ(camera->clearFlags, engine::CameraClear::solidColor);
    EXPECT_EQ(camera->farClipPlane, 1000);

    rig->transform().setPosition({0, 7, 0}); // the line itself counts as above
    frames(1);
    EXPECT_TRUE(above->activeSelf());
    EXPECT_EQ(camera->farClipPlane, 500);
}

// At height 2 the rig is under the line from the first frame, yet nothing changes: both scenery
// objects stay active and the camera keeps its own values. The underwater look is applied only on
// going down from above, not merely for being below.
TEST_F(UnderWater, StartingBelowTheLineLeavesTheScenesSetUpUntilItHasBeenAbove) {
    build(2);
    frames(5);
    EXPECT_TRUE(above->activeSelf());
    EXPECT_TRUE(below->activeSelf());
    EXPECT_EQ(camera->clearFlags, engine::CameraClear::depthOnly);
    EXPECT_EQ(camera->farClipPlane, 800);
}

} // namespace
