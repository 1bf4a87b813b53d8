// The markers that guide the player to a car bay and the gates along the way.
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/parking/CarParking_Point_2.h"
#include "game/parking/LastPointIcon.h"
#include "game/transport/BoatMap.h"
#include "game/transport/CarParking_Point.h"
#include "game/transport/Car_Arrow.h"
#include "game/transport/LazerBeamOff.h"
#include "game/transport/OnScreen_Target.h"
#include "game/transport/OpenBarrier.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

// Builds each case by hand in an empty world instead of loading the scene. The gate tests call the
// trigger callbacks themselves, so the order of entries and exits is exact and does not depend on
// bodies moving through a collider.
struct Markers : ::testing::Test {
    engine::World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    // The tag is what the gates judge a visitor by. Passing a parent makes the new collider a part
    // of that object, which is how one car comes to have two bodies.
    engine::BoxCollider* Body(const char* name, const char* tag, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->setTag(tag);
        return o->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(Markers, IndicatorStaysInsideTheEdgesAndABehindTargetLandsOnItsOwnSide) {
    engine::SceneObject* camObject = world.CreateObject("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    engine::SceneObject* target = world.CreateObject("Bay");
    engine::SceneObject* mark = world.CreateObject("Indicator");
    auto* indicator = world.CreateObject("Hud")->AddComponent<OnScreen_Target>();
    indicator->cam = cam;
    indicator->target = target;
    indicator->onScreenIndicator = mark->AddComponent<engine::RectTransform>();
    // These two are the right and upper limits of the indicator, not the size of the screen: 1280
    // - 50 = 1230 and 720 - 50 = 670. The opposite limits are 50, as the cases below show.
    ASSERT_FLOAT_EQ(indicator->screenWidth, 1280.0f - 50.0f);
    ASSERT_FLOAT_EQ(indicator->screenHeight, 720.0f - 50.0f);

    // Both axes are clamped independently: (2000, -80) becomes (1230, 50), while (700, 5000) keeps
    // its x of 700 and has just y cut to 670.
    const struct {
        glm::vec3 projected;
        glm::vec2 expected;
    } cases[] = {
        {{640, 360, 10}, {640, 360}},  // on screen: over the target
        {{-900, 300, 10}, {50, 300}},  // far to the left
        {{700, 5000, 10}, {700, 670}}, // far above
        {{2000, -80, 10}, {1230, 50}}, // off a corner
    };
    for (const auto& c : cases) {
        const glm::vec3 at = indicator->IndicatorAt(c.projected);
        EXPECT_EQ(glm::vec2(at), c.expected) << c.projected.x << ", " << c.projected.y;
        // Depth passes through unclamped.
        EXPECT_FLOAT_EQ(at.z, c.projected.z);
    }

    // Behind the camera and to its left: on the left edge, not mirrored onto the right.
    const glm::vec3 toLeft = -camObject->transform().right();
    // A point behind the camera projects mirrored through the middle of the screen, so clamping
    // the raw projection would put this target on the right edge.
    target->transform().setPosition(camObject->transform().position() -
                                    camObject->transform().forward() * 20.0f + toLeft * 15.0f);
    Frames(1);
    const glm::vec3 shown = mark->transform().position();
    EXPECT_FLOAT_EQ(shown.x, 50.0f);
    // The height is not fixed by this case, so it merely has to lie within the limits.
    EXPECT_GE(shown.y, 50.0f);
    EXPECT_LE(shown.y, 670.0f);
    // Straight behind: pinned to an edge, never left in the middle of the screen.
    target->transform().setPosition(camObject->transform().position() -
                                    camObject->transform().forward() * 20.0f);
    // A target straight behind projects onto the middle of the screen, which is within the limits,
    // so clamping alone would leave it there. The exact comparisons below hold because a pinned
    // coordinate is the limit itself.
    Frames(1);
    const glm::vec3 behind = mark->transform().position();
    EXPECT_TRUE(behind.x == 50.0f || behind.x == 1230.0f || behind.y == 50.0f || behind.y == 670.0f)
        << behind.x << ", " << behind.y;
}

TEST_F(Markers, ArrowPointsAtTheLiveBayAndKeepsStillWithout) {
    engine::SceneObject* car = world.CreateObject("Car");
    auto* arrow = world.CreateObject("Arrow", car)->AddComponent<Car_Arrow>();
    Frames(2);
    EXPECT_EQ(arrow->target.get(), nullptr);
    EXPECT_EQ(arrow->transform().rotation(), glm::quat(1, 0, 0, 0)) << "no bay: it keeps its orientation";

    // Created before the live bay and then switched off, so an arrow that took the first bay
    // without regard to its active state would choose the wrong one.
    engine::SceneObject* hidden = world.CreateObject("OtherMissionBay");
    hidden->AddComponent<CarParking_Point>();
    hidden->SetActive(false);
    engine::SceneObject* bay = world.CreateObject("Bay");
    bay->AddComponent<CarParking_Point>();
    bay->transform().setPosition({30, 0, 0});
    // A fresh arrow is used because the first has already run without a bay; the test makes no
    // claim about whether that one would find a bay added later.
    auto* next = world.CreateObject("NextArrow", car)->AddComponent<Car_Arrow>();
    Frames(2);
    EXPECT_EQ(next->target.get(), bay) << "the bay of the mission being played";
    // The car stands at the origin and the bay at x = 30, so the arrow must face +X.
    EXPECT_NEAR(glm::dot(next->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(Markers, BarrierStaysOpenUntilTheLastCarHasLeft) {
    engine::SceneObject* gate = world.CreateObject("Gate");
    auto controller = std::make_shared<engine::AnimatorController>("gate");
    // The test reads the flag, not any motion, so one state without a clip is enough.
    controller->AddBool("open").AddState("Closed", nullptr);
    auto* animator = gate->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* barrier = gate->AddComponent<OpenBarrier>();
    barrier->ani = animator;
    engine::BoxCollider* first = Body("Body", "Car");
    // A child of the first car: its front and rear enter and leave separately, although they are
    // one vehicle.
    engine::BoxCollider* firstRear = Body("Rear", "Car", &first->sceneObject());
    engine::BoxCollider* second = Body("Body2", "Car");
    engine::BoxCollider* person = Body("Walker", "Pedestrain");

    barrier->OnTriggerEnter(*person);
    EXPECT_FALSE(animator->GetBool("open")) << "only cars";
    barrier->OnTriggerEnter(*first);
    barrier->OnTriggerEnter(*firstRear);
    barrier->OnTriggerEnter(*second);
    EXPECT_TRUE(animator->GetBool("open"));
    // Three car bodies went in and two come out, so a barrier that closed at the first exit, or
    // when the first car had gone, would fail here.
    barrier->OnTriggerExit(*first);
    barrier->OnTriggerExit(*firstRear);
    EXPECT_TRUE(animator->GetBool("open")) << "the second car is still under it";
    barrier->OnTriggerExit(*second);
    EXPECT_FALSE(animator->GetBool("open"));

    barrier->OnTriggerEnter(*second);
    // The test sends no exit for this car. The barrier has to notice the loss by itself within the
    // next two frames, or it would stay open for good.
    world.Destroy(&second->sceneObject()); // taken away inside the gate
    Frames(2);
    EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(Markers, BeamsGoOutWhileAnythingIsBetweenThem) {
    engine::SceneObject* gate = world.CreateObject("BeamGate");
    auto* beams = gate->AddComponent<LazerBeamOff>();
    engine::SceneObject* rays[3];
    for (int i = 0; i < 3; ++i)
        rays[i] = world.CreateObject("Ray" + std::to_string(i), gate);
    beams->psRay1 = rays[0];
    beams->psRay2 = rays[1];
    beams->psRay3 = rays[2];
    // Both checks demand all three rays, so a gate with one ray out of step is neither lit nor
    // dark and fails either way.
    auto lit = [&] { return rays[0]->activeSelf() && rays[1]->activeSelf() && rays[2]->activeSelf(); };
    auto dark = [&] { return !rays[0]->activeSelf() && !rays[1]->activeSelf() && !rays[2]->activeSelf(); };
    engine::BoxCollider* car = Body("Car", "Car");
    engine::BoxCollider* walker = Body("Walker", "Pedestrain");
    beams->OnTriggerEnter(*car);
    EXPECT_TRUE(dark());
    // The walker enters before the car leaves, so the gate is never empty in between. Unlike the
    // barrier, the beams react to a pedestrian too.
    beams->OnTriggerEnter(*walker);
    beams->OnTriggerExit(*car);
    EXPECT_TRUE(dark()) << "someone is still passing";
    beams->OnTriggerExit(*walker);
    EXPECT_TRUE(lit());
}

TEST_F(Markers, BayAppearsOnTheMapOnceTheLastCheckpointIsPassed) {
    engine::SceneObject* bay = world.CreateObject("Bay");
    bay->AddComponent<CarParking_Point_2>();
    auto* mark = bay->AddComponent<engine::MiniMapMarker>();
    mark->setEnabled(false);
    engine::SceneObject* otherLevel = world.CreateObject("OtherLevelBay");
    otherLevel->AddComponent<CarParking_Point_2>();
    auto* otherMark = otherLevel->AddComponent<engine::MiniMapMarker>();
    otherMark->setEnabled(false);
    otherLevel->SetActive(false);
    engine::SceneObject* checkPoint = world.CreateObject("CheckPoint");
    checkPoint->AddComponent<LastPointIcon>();
    Frames(1);
    EXPECT_FALSE(mark->shown());
    // Switching the checkpoint off is what counts as passing it. No frame runs before the next
    // check, so the bay's marker must come on during this call.
    checkPoint->SetActive(false);
    EXPECT_TRUE(mark->shown());
    // Asks for the marker's own switch rather than whether it is shown, so the inactive bay cannot
    // hide a marker that was wrongly enabled.
    EXPECT_FALSE(otherMark->enabled()) << "only the level being played";
}

TEST_F(Markers, MapFollowsTheShipAndIsHandedBackWhenItGoes) {
    engine::SceneObject* truck = world.CreateObject("Truck");
    engine::MiniMapSystem& map = engine::MiniMapOf(world);
    map.SetPlayer(&truck->transform());
    engine::SceneObject* ship = world.CreateObject("Ferry");
    ship->AddComponent<BoatMap>();
    Frames(1);
    EXPECT_EQ(map.centre(), &ship->transform());
    EXPECT_EQ(map.player(), &truck->transform()) << "the player is still the truck";
    // The handover has to happen inside SetActive, as no frame runs before the check. After
    // Destroy one frame is allowed.
    ship->SetActive(false);
    EXPECT_EQ(map.centre(), &truck->transform()) << "a ship put away hands the map back";
    ship->SetActive(true);
    EXPECT_EQ(map.centre(), &ship->transform()) << "and takes it again when it is back";
    world.Destroy(ship);
    Frames(1);
    EXPECT_EQ(map.centre(), &truck->transform()) << "and so does a ship that is gone";
}

} // namespace
