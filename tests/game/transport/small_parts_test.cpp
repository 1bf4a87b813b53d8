// The small behaviours of the transport missions, each in a world of its own: the lifter, the two
// line drawers, the checkpoint path, the day or night sky and the drop-off bay's marking.
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/ui/animator.h"
#include "game/menus/NMain_Menu.h"
#include "game/transport/HeliLine_Renderer.h"
#include "game/transport/LifterDown.h"
#include "game/transport/Mission_Path.h"
#include "game/transport/ParkingPoint.h"
#include "game/transport/Rope_Renderer.h"
#include "game/world/SkyboxController.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

// Starts from an empty world that each test fills by hand, so an outcome depends on the few
// objects the test made. Fixtures that need a common setup derive from it.
struct Small : ::testing::Test {
    engine::World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    // The parent is given at creation and the position set afterwards through setPosition, so p is
    // a place in the world and not an offset from the parent.
    engine::SceneObject* At(const char* name, glm::vec3 p, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->transform().setPosition(p);
        return o;
    }
    engine::BoxCollider* Box(engine::SceneObject* o, bool trigger) {
        auto* b = o->AddComponent<engine::BoxCollider>();
        b->isTrigger = trigger;
        return b;
    }
};

// Builds a garage holding the player's car and, apart from them, a lifter with its trigger and
// animator. The car's parent is the main thing observed: it moves from the garage to the lifter
// and back.
struct LifterTest : Small {
    engine::SceneObject* garage = nullptr;
    engine::SceneObject* lifter = nullptr;
    engine::SceneObject* car = nullptr;
    LifterDown* lift = nullptr;

    void SetUp() override {
        garage = At("Garage", {0, 0, 0});
        lifter = At("Lifter", {0, 1, 0});
        Box(lifter, true);
        auto controller = std::make_shared<engine::AnimatorController>("lifter");
        // The lifter sets a single flag, so one state without a clip is enough for the animator to
        // hold it.
        controller->AddBool("open").AddState("Closed", nullptr);
        auto* animator = lifter->AddComponent<engine::Animator>();
        animator->SetController(controller);
        lift = lifter->AddComponent<LifterDown>();
        lift->ani = animator;
        car = At("Car", {20, 1, 0}, garage); // away from the lifter: contacts come from the tests
        car->setTag("Player");
        // A kinematic body is not moved by gravity or forces, so the car stays 20 units from the
        // trigger and no real contact mixes with the simulated one.
        car->AddComponent<engine::Rigidbody>()->isKinematic = true;
        // The collider sits on a child while the Player tag is on the car itself. A contact
        // therefore has to be traced from the body to the car, and it is the car that must be
        // reparented.
        Box(At("Body", {20, 2, 0}, car), false);
        Frames(1);
    }
};

TEST_F(LifterTest, CarriesThePlayerThreeRealSecondsEvenWhilePaused) {
    // Delivers the contact directly, without a physics step, so the checks right after it see what
    // the handler did by itself.
    engine::PhysicsOf(world).SimulateTriggerEnter(*car->FindChild("Body")->GetComponent<engine::Collider>(),
                                                  *lifter->GetComponent<engine::Collider>());
    EXPECT_TRUE(lift->ani->GetBool("open"));
    EXPECT_EQ(car->parent(), lifter);
    // The former parent is kept here for the time of the ride; it is what the car is handed back
    // to.
    EXPECT_EQ(lift->temp.get(), garage);
    // With the time scale at 0 game time stands still, so a wait counted in game time would not
    // end. At 30 frames a second, 85 frames are about 2.8 s and the next 8 bring it to 3.1 s, on
    // either side of the three-second mark.
    world.time().timeScale = 0.0f;
    Frames(85);
    EXPECT_EQ(car->parent(), lifter);
    Frames(8);
    EXPECT_EQ(car->parent(), garage) << "back with its former parent after three seconds of real time";
    EXPECT_TRUE(lift->ani->GetBool("open")) << "the lifter never resets it";
}

TEST_F(LifterTest, IgnoresAnythingButThePlayer) {
    // The same contact as in the test above with just the tag changed, so the tag alone decides.
    car->setTag("Untagged");
    engine::PhysicsOf(world).SimulateTriggerEnter(*car->FindChild("Body")->GetComponent<engine::Collider>(),
                                                  *lifter->GetComponent<engine::Collider>());
    EXPECT_EQ(car->parent(), garage);
    EXPECT_FALSE(lift->ani->GetBool("open"));
}

TEST_F(Small, TheRopeRunsFromItsObjectToTheTarget) {
    engine::SceneObject* hook = At("Hook", {0, 9, 0});
    engine::SceneObject* load = At("Load", {2, 1, 3});
    auto* line = load->AddComponent<engine::LineRenderer>();
    auto* rope = load->AddComponent<Rope_Renderer>();
    // The target is the far end. The near end is the object carrying the component, here the load,
    // which is why point 0 is expected at the load and point 1 at the hook.
    rope->target = hook;
    rope->lineRenderer = line;
    Frames(1);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions[0], glm::vec3(2, 1, 3));
    EXPECT_EQ(line->positions[1], glm::vec3(0, 9, 0));
    // Moving the hook without touching the rope shows that the end points are read again each
    // frame.
    hook->transform().setPosition({5, 9, 5});
    Frames(1);
    EXPECT_EQ(line->positions[1], glm::vec3(5, 9, 5));
}

TEST_F(Small, TheGuideLineIsRemovedForGoodWithinFiftyUnits) {
    engine::SceneObject* heli = At("Helicopter", {0, 20, 0});
    heli->setTag("Heli");
    engine::SceneObject* bay = At("Bay", {0, 0, 120});
    engine::SceneObject* guide = At("Guide", {0, 0, 0});
    auto* line = guide->AddComponent<engine::LineRenderer>();
    auto* drawer = guide->AddComponent<HeliLine_Renderer>();
    drawer->lr = line;
    drawer->target = bay;
    Frames(1);
    // The test does not set this field; the drawer looked the helicopter up by itself during the
    // first frame.
    EXPECT_EQ(drawer->heli.get(), heli) << "found by its tag";
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions[0], glm::vec3(0, 20, 0));
    EXPECT_EQ(line->positions[1], glm::vec3(0, 0, 120));
    // The distance is 52 along z and 20 in height: the root of 2704 + 400 is 55.7, just outside
    // the limit.
    heli->transform().setPosition({0, 20, 68}); // 55.7 units away
    Frames(1);
    EXPECT_TRUE(guide->activeSelf());
    // Exactly 50 units, so the limit itself already counts as close enough.
    heli->transform().setPosition({0, 0, 70}); // 50: close enough
    Frames(1);
    EXPECT_FALSE(guide->activeSelf());
    // Back at about 121.7 units, where the line was drawn at first. The guide's own object has
    // been switched off, and distance does not bring it back.
    heli->transform().setPosition({0, 20, 0});
    Frames(1);
    EXPECT_FALSE(guide->activeSelf()) << "for good";
}

TEST_F(Small, TheGuideLineGoesWhenTheHelicopterDoes) {
    engine::SceneObject* heli = At("Helicopter", {0, 20, 0});
    heli->setTag("Heli");
    engine::SceneObject* guide = At("Guide", {0, 0, 0});
    auto* drawer = guide->AddComponent<HeliLine_Renderer>();
    drawer->lr = guide->AddComponent<engine::LineRenderer>();
    // The bay is 300 units away, so the fifty-unit rule cannot be what hides the guide; the
    // helicopter's removal must be.
    drawer->target = At("Bay", {0, 0, 300});
    Frames(1);
    world.Destroy(heli);
    Frames(2);
    EXPECT_FALSE(guide->activeSelf());
}

TEST_F(Small, APathSwitchedOffHidesTheCheckpoint) {
    engine::SceneObject* marker = At("CheckPoint", {0, 0, 0});
    marker->setTag("CheckPoint");
    engine::SceneObject* path = At("Path", {0, 0, 0});
    // The path is given no reference to the marker, so the tag is the link between them. No frame
    // runs between the switch-off and the check: the marker has to go at once.
    path->AddComponent<Mission_Path>();
    Frames(1);
    path->SetActive(false);
    EXPECT_FALSE(marker->activeSelf());
}

struct SkyTest : Small {
    engine::SceneObject* sun = nullptr;
    engine::MaterialPtr day = engine::DaySkyMaterial();
    engine::MaterialPtr night = engine::NightSkyMaterial();
    engine::MaterialPtr before = engine::DaySkyMaterial();

    // The mode and all references are set before the first frame, since the controller makes its
    // choice when it starts running.
    void Start(int mode) {
        NMain_Menu::ModeNumber = mode;
        engine::RenderSceneOf(world).settings.skybox = before;
        sun = At("Sun", {0, 0, 0});
        sun->AddComponent<engine::Light>();
        auto* sky = At("Sky", {0, 0, 0})->AddComponent<SkyboxController>();
        sky->light = sun;
        sky->sky1 = day;
        sky->sky2 = night;
        Frames(1);
    }
    // ModeNumber is static and outlives the world, so it goes back to 0 to keep the choice from
    // reaching later tests.
    void TearDown() override { NMain_Menu::ModeNumber = 0; }
};

TEST_F(SkyTest, NightHasTheNightSkyAndNoSun) {
    Start(1);
    EXPECT_EQ(engine::RenderSceneOf(world).settings.skybox, night);
    EXPECT_FALSE(sun->activeSelf());
    // A light on an inactive object no longer counts as the scene's sun.
    EXPECT_EQ(engine::RenderSceneOf(world).sun(), nullptr);
}

TEST_F(SkyTest, DayHasTheSunAndTheDaySky) {
    Start(0);
    EXPECT_EQ(engine::RenderSceneOf(world).settings.skybox, day);
    EXPECT_TRUE(sun->activeSelf());
}

// 0 is day and 1 is night; 2 stands for the remaining values, which must leave both the skybox and
// the sun as they were.
TEST_F(SkyTest, AnyOtherChoiceChangesNothing) {
    Start(2);
    EXPECT_EQ(engine::RenderSceneOf(world).settings.skybox, before);
    EXPECT_TRUE(sun->activeSelf());
}

TEST_F(Small, TheBayMarkingScrollsWithGameTime) {
    engine::SceneObject* bay = At("Bay", {0, 0, 0});
    bay->AddComponent<engine::MeshRenderer>();
    auto* point = bay->AddComponent<ParkingPoint>();
    Frames(30);
    // The test does not assign the renderer; the component has to find the one on its own object.
    ASSERT_TRUE(point->rend);
    const glm::vec2 offset = point->rend->material().mainTextureOffset;
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    // The expected value comes from the world's own clock at half a texture a second, about 0.5
    // after these 30 frames.
    EXPECT_NEAR(offset.y, float(world.time().time) * 0.5f, 1e-4f);
}

} // namespace
