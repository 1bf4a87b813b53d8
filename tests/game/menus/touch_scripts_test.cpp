// The touch scripts on a small test scene: the pan follows the fingers late in the frame and stays in
// its box, zooms stop at their limits, a drag begun over the UI moves nothing, a tap selects what it
// hits with its own colour given back, and the selection follows drag, twist and pinch.
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/menus/SimplePan.h"
#include "game/menus/SimplePanClamp.h"
#include "game/menus/SimpleSelectTransform.h"
#include "game/menus/SimpleZoom2D.h"
#include "game/menus/SimpleZoom3D.h"
#include "game/scenes/kit/ui_kit.h"
#include "tests/support/game_frame.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Builds a left button press or release. Every builder here starts from a zeroed event and fills
// in only the fields the tests need.
SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    return e;
}

// Records where the main camera stood when the frame's updates ran.
class CameraWatcher : public engine::Component {
  public:
    // Holds the position as it was during updates. A script that moves the camera later in the
    // same frame shows up here one frame late.
    glm::vec3 seen{0.0f};
    void OnUpdate() override { seen = engine::Camera::main(world())->transform().position(); }
};

// A camera at the origin looking down +Z with a 60 degree view: the stand-in the gestures measure
// with when no window draws.
struct TouchScene {
    engine::World world;
    engine::Camera* camera = nullptr;
    // One blue material handed to every box. A script that tinted it directly, rather than a box's
    // own material, would recolour all of them.
    std::shared_ptr<engine::Material> shared = engine::LitMaterial({0.2f, 0.4f, 0.9f, 1.0f}, "shared");

    // Input is global, so it is reset here and again in the destructor to keep a held button from
    // leaking into the next test. Input and the display get the same size, because pointer
    // positions and camera projections are compared in the same pixels.
    TouchScene() {
        engine::Input::Reset();
        engine::Input::SetScreenSize(kWidth, kHeight);
        engine::DisplayOf(world).SetScreenSize({kWidth, kHeight});
        camera = world.CreateObject("Eye")->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        frame();
    }
    ~TouchScene() { engine::Input::Reset(); }
    // Events go in before BeginFrame, and the world runs after it, so a script sees them in the
    // same call and a test can check the result straight away.
    void frame(const std::vector<SDL_Event>& events = {}) {
        for (const SDL_Event& e : events)
            engine::Input::HandleEvent(e);
        engine::Input::BeginFrame(kFrame);
        world.Frame(kFrame);
    }
    // A drag with the mouse from (x0, y0) to (x1, y1), window pixels from the top left, over `steps` frames.
    void drag(int x0, int y0, int x1, int y1, int steps = 4) {
        // The pointer moves to the start in the same frame as the press, so the jump from wherever
        // it was before is not part of the drag.
        frame({mouseMotion(x0, y0), mouseButton(true, x0, y0)});
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing makes the last step land exactly on the end point. From
            // 100 to 600 in four steps, x goes 225, 350, 475, 600.
            const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            frame({mouseMotion(x, y)});
        }
        frame({mouseButton(false, x1, y1)});
    }
    // Press and release fall in two successive frames with no movement between them, which is what
    // sets a tap apart from a drag.
    void tap(int x, int y) {
        frame({mouseMotion(x, y), mouseButton(true, x, y)});
        frame({mouseButton(false, x, y)});
    }
    engine::SceneObject* box(const std::string& name, glm::vec3 at) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().setPosition(at);
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<engine::MeshRenderer>()->sharedMaterial = shared;
        return o;
    }
    glm::vec3 eye() const { return camera->transform().position(); }
};

TEST(SimplePanClamp, TheWorldFollowsTheFingersLateInTheFrameAndTheCameraStaysInItsBox) {
    TouchScene s;
    auto* pan = s.camera->sceneObject().AddComponent<SimplePanClamp>();
    auto* watcher = s.world.CreateObject("Watcher")->AddComponent<CameraWatcher>();
    s.frame({mouseMotion(640, 360), mouseButton(true, 640, 360)});
    // Window y grows downwards, so going from 360 to 300 is 60 pixels up. The camera moves against
    // the finger on both axes, hence two negative coordinates.
    s.frame({mouseMotion(700, 300)}); // right and up on the screen
    EXPECT_LT(s.eye().x, -0.1f) << "the camera goes left, so the world moves right with the finger";
    EXPECT_LT(s.eye().y, -0.1f);
    EXPECT_EQ(watcher->seen, glm::vec3(0.0f)) << "the frame's updates ran before the pan";
    const glm::vec3 moved = s.eye();
    // A frame without events lets the watcher's update run again. It now sees the position the pan
    // left behind after the previous frame's updates.
    s.frame();
    EXPECT_EQ(watcher->seen, moved);
    s.frame({mouseButton(false, 700, 300)});

    // A drag of 1100 pixels to the right pushes the camera left until it meets MinX. The next drag
    // goes left and down, and so reaches MaxX and MaxY.
    s.drag(100, 360, 1200, 360, 6);
    EXPECT_FLOAT_EQ(s.eye().x, pan->MinX);
    s.drag(1200, 100, 100, 700, 6);
    EXPECT_FLOAT_EQ(s.eye().x, pan->MaxX);
    EXPECT_FLOAT_EQ(s.eye().y, pan->MaxY) << "a drag down lifts the camera, up to its ceiling";
}

TEST(SimplePan, ADragBegunOverTheUiMovesNothing) {
    TouchScene s;
    s.camera->sceneObject().AddComponent<SimplePan>();
    engine::SceneObject* canvas = ui_kit::Canvas(s.world, "Hud");
    ui_kit::Button(canvas, "Knob", ui_kit::At({0.0f, 1.0f}, {100, -100}, {160, 160}), "KNOB");
    s.frame();
    // The drag starts on the button but ends far outside it. The place of the press decides, so
    // leaving the button midway must not start a pan.
    s.drag(100, 100, 600, 400);
    EXPECT_EQ(s.eye(), glm::vec3(0.0f));
    s.drag(600, 400, 300, 400);
    EXPECT_GT(s.eye().x, 0.1f) << "a drag begun over the scene pans";
}

TEST(SimpleZoom, TheWheelPinchesWithinTheLimitsAndAZeroPinchChangesNothing) {
    TouchScene s;
    s.camera->sceneObject().AddComponent<SimpleZoom3D>();
    auto* flat = s.world.CreateObject("FlatEye")->AddComponent<engine::Camera>();
    flat->orthographic = true;
    flat->orthographicSize = 20.0f;
    flat->depth = -1.0f; // not the main camera
    s.world.CreateObject("Zoom2D")->AddComponent<SimpleZoom2D>()->cam = flat;
    // Each notch divides the view by 1.1, so two divide it by 1.21: the field of view goes from 60
    // to about 49.6 and the flat size from 20 to about 16.5.
    s.frame({wheel(2)});
    EXPECT_NEAR(s.camera->fieldOfView, 60.0f / 1.21f, 1e-3f) << "two notches in";
    EXPECT_NEAR(flat->orthographicSize, 20.0f / 1.21f, 1e-3f);
    // At 1.1 a notch, thirty more would bring 49.6 down to about 2.8, so both cameras stop at
    // their lower limit of 10. Forty notches back would pass 60 many times over and stop there.
    s.frame({wheel(30)});
    EXPECT_FLOAT_EQ(s.camera->fieldOfView, 10.0f);
    EXPECT_FLOAT_EQ(flat->orthographicSize, 10.0f);
    s.frame({wheel(-40)});
    EXPECT_FLOAT_EQ(s.camera->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(flat->orthographicSize, 60.0f);
}

TEST(SimpleSelect, ATapSelectsInGreenAndTheLastSelectionGetsItsOwnColourBack) {
    TouchScene s;
    auto* select = s.world.CreateObject("Picker")->AddComponent<SimpleSelect>();
    engine::SceneObject* a = s.box("A", {0, 0, 10});
    engine::SceneObject* b = s.box("B", {4, 0, 10});
    engine::SceneObject* c = s.box("C", {-4, 0, 10}); // shares the material, never tapped
    // Asking for material() gives A a material of its own, so turning it red leaves the shared
    // blue one as it was, which the check on the shared colour confirms.
    a->GetComponent<engine::MeshRenderer>()->material().color = {0.9f, 0.1f, 0.1f, 1.0f};
    s.frame();
    s.tap(640, 360);
    EXPECT_EQ(select->SelectedObject.get(), a);
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->material().color, SimpleSelect::kSelectedColour);
    const glm::vec3 atB = engine::Camera::main(s.world)->WorldToScreenPoint({4, 0, 10});
    // WorldToScreenPoint counts y from the bottom while mouse events count it from the top, so y
    // is flipped before the tap.
    s.tap(int(atB.x), kHeight - int(atB.y));
    EXPECT_EQ(select->SelectedObject.get(), b);
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->material().color, glm::vec4(0.9f, 0.1f, 0.1f, 1.0f))
        << "its own colour, not white";
    EXPECT_EQ(b->GetComponent<engine::MeshRenderer>()->material().color, SimpleSelect::kSelectedColour);
    EXPECT_EQ(c->GetComponent<engine::MeshRenderer>()->material().color, s.shared->color)
        << "the others drawn with the same material keep their colour";
    EXPECT_EQ(s.shared->color, glm::vec4(0.2f, 0.4f, 0.9f, 1.0f));
    // A tap that hits nothing keeps the current selection instead of clearing it.
    s.tap(640, 60); // nothing there
    EXPECT_EQ(select->SelectedObject.get(), b);
}

TEST(SimpleSelectTransform, TheSelectionFollowsTheDragAndIgnoresTheIgnoreRaycastLayer) {
    TouchScene s;
    auto* mover = s.world.CreateObject("Mover")->AddComponent<SimpleSelectTransform>();
    // -5 has every bit set except the one worth 4, so the mask leaves out a single layer.
    EXPECT_EQ(mover->LayerMask, -5);
    // This box stands on the same line of sight as A but at half the distance, so a ray that
    // counted its layer would select it first.
    engine::SceneObject* hidden = s.box("Hidden", {0, 0, 5});
    hidden->GetComponent<engine::BoxCollider>()->layer = engine::kLayerIgnoreRaycast;
    engine::SceneObject* a = s.box("A", {0, 0, 10});
    s.frame();
    s.tap(640, 360);
    ASSERT_EQ(mover->SelectedObject.get(), a) << "the tap went through the ignored box";
    s.drag(640, 360, 740, 360, 4);
    // The z of a screen point is the distance from the camera, so x shows that the box followed
    // the finger and z that it came no nearer.
    const glm::vec3 screen = engine::Camera::main(s.world)->WorldToScreenPoint(a->transform().position());
    EXPECT_NEAR(screen.x, 740.0f, 1.0f) << "under the finger";
    EXPECT_NEAR(screen.z, 10.0f, 1e-3f) << "at the same depth";

    mover->Rotate(a->transform(), 90.0f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(a->transform().rotation()).z), 90.0f, 1e-3f);
    mover->Scale(a->transform(), 2.0f);
    mover->Scale(a->transform(), 0.0f); // a pinch of 0 changes nothing
    EXPECT_EQ(a->transform().localScale(), glm::vec3(2.0f));
}

} // namespace

namespace {

// The menu garage: the player zooms the car on show with the wheel and pans with a drag over the
// showroom, while a drag begun on the garage's panels leaves the camera alone.
TEST(ShowroomCamera, TheWheelZoomsAndADragOverTheShowroomPans) {
    TouchScene s;
    auto prefs = engine::PreferenceStore::OpenInMemory();
    s.world.setPrefs(prefs.get());
    // Marks the how-to-play offer as already made before the scene loads, so its card does not
    // open over the showroom and catch the pointer.
    prefs->SetInt("HowToPlayOffered", 1);
    s.world.LoadSceneImmediately("garage_scene");
    s.frame();
    s.world.FindAnyByName("VehicleSelection")->SetActive(true);
    s.frame();
    // From here on the test uses the camera found by name and not the one TouchScene made, since
    // the garage has its own.
    engine::Camera* eye = s.world.FindAnyByName("ShowroomCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(eye, engine::Camera::main(s.world)) << "the menu's camera stays the main one";
    const float fov = eye->fieldOfView;
    // The pointer is first put over the showroom, because where it stands decides whether the
    // garage's panels get the gesture.
    s.frame({mouseMotion(900, 300), wheel(3)});
    EXPECT_LT(eye->fieldOfView, fov);
    s.frame({wheel(-30)});
    EXPECT_FLOAT_EQ(eye->fieldOfView, 55.0f) << "no further out than the room";

    const glm::vec3 start = eye->transform().position();
    s.drag(900, 300, 800, 300);
    EXPECT_GT(glm::distance(eye->transform().position(), start), 0.1f) << "the car follows the finger";
    const glm::vec3 panned = eye->transform().position();
    // Guards the last check: if this point were not over the UI, an unmoved camera would prove
    // nothing about drags begun on a panel.
    ASSERT_TRUE(engine::UiOf(s.world).IsOverUi({90, 46})) << "the back button";
    s.drag(90, 46, 600, 300); // from the back button at the top left
    EXPECT_EQ(eye->transform().position(), panned);
}

} // namespace
