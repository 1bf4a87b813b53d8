// The hangar: the aircraft display, the fly-by's timeline and skip, the viewer's orbit, and the
// bobbing and spinning of the display pieces.
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/transport/AircraftDisplay.h"
#include "game/transport/CameraController.h"
#include "game/transport/Hover.h"
#include "game/transport/Rotate.h"
#include "game/transport/TrackController.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

// Holds a world with the aircraft scene loaded and already stepped by one frame, so a test starts
// from a running display. Input state is static and outlives the world, so it is reset on both
// sides of a test; a key or axis a test leaves overridden would otherwise carry over into the next
// one.
struct Showcase : ::testing::Test {
    engine::World world;
    Showcase() {
        engine::Input::Reset();
        world.LoadSceneImmediately("AircraftShowcase");
        Frame();
    }
    ~Showcase() override { engine::Input::Reset(); }
    // Input advances before the world, so scripts updating in this frame see the overrides set
    // just before the call.
    void Frame() {
        engine::Input::BeginFrame(kFrame);
        world.Frame(kFrame);
    }
    void Seconds(float s) {
        for (int i = 0; i < FramesIn(s); ++i)
            Frame();
    }
    // A press takes two frames: one with the key down and one with it up. The second leaves the
    // key released, so a following call is a new press and not the same key still held.
    void PressEscape() {
        engine::Input::OverrideKey(engine::Key::Escape, true);
        Frame();
        engine::Input::OverrideKey(engine::Key::Escape, false);
        Frame();
    }
    // Looked up afresh on each call and dereferenced unchecked, so these two helpers are valid
    // just while the aircraft scene is loaded.
    AircraftDisplay& Display() { return *world.FindFirst<AircraftDisplay>(); }
    TrackController& Track() { return *world.FindFirst<TrackController>(); }
    bool Shown(int i) { return Display().vehicles[std::size_t(i)]->activeSelf(); }
    // Reads the flag that drives the gear animation, not the pose of the model, so it changes at
    // once when the flag is set.
    bool GearDown(int i) {
        return Display().vehicles[std::size_t(i)]->GetComponent<engine::Animator>()->GetBool("Landing Gear");
    }
};

TEST_F(Showcase, TheDisplayShowsOneAircraftAtATime) {
    ASSERT_EQ(Display().vehicles.size(), 3u);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(Display().caption->text, "RESCUE ORANGE");
    // Three aircraft with the first shown: stepping back from index 0 has to wrap to index 2, not
    // stop or go to -1.
    ASSERT_TRUE(world.FindAnyByName("PreviousAircraft")->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(Shown(2)) << "back from the first is the last";
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(Display().caption->text, "HARBOUR PATROL");
}

TEST_F(Showcase, TheFlyByShowsEachAircraftForItsPassThenGivesTheViewBack) {
    engine::SceneObject* viewer = Track().userCamera.get();
    engine::SceneObject* cinematic = Track().cinematicCamera.get();
    ASSERT_TRUE(world.FindAnyByName("FlyBy")->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(Track().locked);
    EXPECT_FALSE(world.FindAnyByName("DisplayPanel")->activeSelf()) << "the display steps aside";
    EXPECT_FALSE(Track().cameraController->enabled());
    EXPECT_TRUE(cinematic->activeSelf());
    EXPECT_FALSE(viewer->activeSelf());
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(GearDown(0)) << "gear up for the flight";
    // Taken right after the button press with no frame in between, so the aircraft must already
    // have been moved to the start of its path. The distance is measured from the world origin,
    // close to the stand at (0, 0.6, 0).
    const glm::vec3 far = Display().vehicles[0]->transform().position();
    EXPECT_GT(glm::length(far), 100.0f) << "it comes in from far out";
    // The two waits bracket the gear change: 16.9 s is just short of 17 s, and 0.3 s more makes
    // 17.2 s.
    Seconds(16.9f);
    EXPECT_FALSE(GearDown(0));
    Seconds(0.3f);
    EXPECT_TRUE(GearDown(0)) << "after 17 s the gear comes down";
    // The waits add up: 16.9 + 0.3 + 11.4 = 28.6 s, which is 0.15 s before the switch to the next
    // aircraft, so the first one is still shown and has landed.
    Seconds(11.4f); // 28.6 s
    EXPECT_TRUE(Shown(0));
    EXPECT_LT(glm::length(Display().vehicles[0]->transform().position() - glm::vec3(0, 0.6f, 0)), 0.05f)
        << "set down on the pad";
    // 28.9 s in all, past the switch at 28.75 s.
    Seconds(0.3f);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1)) << "after 28.75 s the next one";

    // A restart would bring the first aircraft back; the second one staying shown proves that the
    // call is ignored while the fly-by is locked.
    Track().StartCinematic(); // the button is gone while it runs; a call does nothing either
    EXPECT_TRUE(Shown(1));
    // PressEscape runs two frames, yet the view may move on by one aircraft. Were the release
    // frame to skip as well, the third would be passed over and the fly-by would already have
    // ended.
    PressEscape();
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2)) << "Escape skips to the next";
    PressEscape();
    EXPECT_FALSE(Track().locked) << "skipping the last one ends the fly-by";
    EXPECT_TRUE(viewer->activeSelf());
    EXPECT_FALSE(cinematic->activeSelf());
    EXPECT_TRUE(Track().cameraController->enabled());
    EXPECT_TRUE(world.FindAnyByName("DisplayPanel")->activeSelf());
    // The display still had index 0 chosen when the fly-by began, and the fly-by must not change
    // that choice, although the aircraft flown last was index 2.
    EXPECT_TRUE(Shown(0)) << "the display shows its choice again, back on the stand";
    EXPECT_FALSE(Shown(2));
    // The third aircraft was cut off at the start of its pass, so being at the stand means that
    // ending the fly-by puts it back, not that it landed there.
    EXPECT_LT(glm::length(Display().vehicles[2]->transform().position() - glm::vec3(0, 0.6f, 0)), 0.01f);
}

TEST_F(Showcase, OrbitSpinsThePivotUntilTheViewerMoves) {
    CameraController& viewer = *Track().cameraController;
    Rotate* spin = viewer.pivot->GetComponent<Rotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->enabled());
    viewer.ToggleOrbit();
    EXPECT_TRUE(viewer.orbiting);
    const glm::quat before = viewer.pivot->transform().rotation();
    Seconds(1.0f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // value below 0.9999 means a turn of more than about 1.6 degrees.
    EXPECT_LT(glm::dot(before, viewer.pivot->transform().rotation()), 0.9999f) << "the pivot turns";
    // Sampled after the second of orbiting, so the distance checked below comes from the one frame
    // with the axis pushed.
    const glm::vec3 at = viewer.transform().position();
    engine::Input::OverrideAxis("Vertical", 1.0f);
    Frame();
    EXPECT_FALSE(viewer.orbiting);
    EXPECT_FALSE(spin->enabled());
    EXPECT_GT(glm::dot(viewer.transform().position() - at, viewer.transform().forward()), 0.0f)
        << "and flies forward";
}

TEST_F(Showcase, TheBackButtonReturnsToTheMenu) {
    ASSERT_TRUE(world.FindAnyByName("Back")->GetComponent<engine::Button>()->Press());
    // The scene change may take several frames, so the name is read after three seconds instead of
    // straight after the press.
    Seconds(3.0f);
    EXPECT_EQ(world.activeSceneName(), "garage_scene");
}

// An empty world with a single object, for behaviours that need no scene and no input. The world
// is declared before the piece because members are initialised in that order and the piece is
// created in it.
struct Motion : ::testing::Test {
    engine::World world;
    engine::SceneObject* piece = world.CreateObject("Piece");
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
};

TEST_F(Motion, HoverSwitchedOffMidWayGoesBackToRestAndNeverCreeps) {
    piece->transform().setPosition({1, 2, 3});
    auto* hover = piece->AddComponent<Hover>();
    hover->direction = {0, 4, 0}; // normalised before use
    hover->distance = 2.0f;
    hover->rate = 0.5f;
    Frames(20);
    EXPECT_GT(piece->transform().position().y, 2.5f);
    // Each round leaves the piece seven frames into a swing. If switching on again took a
    // displaced position as the new rest, the exact comparison in the next round, or the one after
    // the loop, would show the drift.
    for (int round = 0; round < 3; ++round) {
        hover->setEnabled(false);
        EXPECT_EQ(piece->transform().position(), glm::vec3(1, 2, 3));
        hover->setEnabled(true);
        Frames(7);
    }
    piece->SetActive(false);
    EXPECT_EQ(piece->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(Motion, HoverEasesOnlyWhenSmoothAndAZeroDirectionStaysPut) {
    Hover* hover = piece->AddComponent<Hover>();
    hover->direction = {1, 0, 0};
    hover->distance = 10.0f;
    hover->rate = 1.0f;
    const glm::vec3 rest(0.0f);
    // Times run past 1 to cover the way back: 1.25 folds to 0.75 of the distance, giving 7.5. The
    // eased values follow 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 is
    // 1.5625, and 1.75 folds to the same point.
    struct Case {
        bool smooth;
        float time, x;
    } cases[] = {
        {false, 0.25f, 2.5f},   {false, 1.0f, 10.0f}, {false, 1.25f, 7.5f},   // constant speed, sharp turn
        {true, 0.25f, 1.5625f}, {true, 0.5f, 5.0f},   {true, 1.75f, 1.5625f}, // slow at both ends
    };
    for (const Case& c : cases) {
        hover->smooth = c.smooth;
        EXPECT_NEAR(hover->PositionAt(rest, c.time).x, c.x, 1e-4f) << c.smooth << " at " << c.time;
    }
    // Normalising a zero vector divides by zero, so this input needs its own path; the exact
    // comparison would fail on NaN.
    hover->direction = glm::vec3(0.0f);
    EXPECT_EQ(hover->PositionAt(rest, 0.5f), rest);
}

TEST_F(Motion, RotateSpinsAtItsRateAboutItsAxis) {
    auto* spin = piece->AddComponent<Rotate>();
    spin->direction = {0, 0, 0};
    Frames(3);
    EXPECT_EQ(piece->transform().rotation(), glm::quat(1, 0, 0, 0)) << "no axis, no spin";
    // The axis has length 2 to show that its length does not scale the angle: 90 degrees a second
    // over 30 frames, one second, still gives 90.
    spin->direction = {0, 2, 0};
    spin->rate = 90.0f;
    Frames(30);
    EXPECT_NEAR(glm::degrees(glm::angle(piece->transform().rotation())), 90.0f, 0.1f);
    // The angle above carries no sign. A positive quarter turn about y takes +z to +x, so this
    // check fixes the direction.
    EXPECT_NEAR(piece->transform().forward().x, 1.0f, 1e-3f);
}

} // namespace

namespace {

TEST(Hangar, TheMenuHasAWayIntoTheHangar) {
    engine::World world;
    world.LoadSceneImmediately("garage_scene");
    world.Frame(kFrame);
    engine::SceneObject* entry = world.FindAnyByName("HangarButton");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->GetComponent<engine::Button>()->Press());
    // Waits at most 90 frames, about three seconds, and stops as soon as the scene has changed. On
    // a timeout the loop just ends and the check after it fails.
    for (int i = 0; i < 90 && world.activeSceneName() != "AircraftShowcase"; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(world.activeSceneName(), "AircraftShowcase");
}

} // namespace
