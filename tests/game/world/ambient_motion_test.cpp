// The scenery's own motion: the drifting cloud dome, the spinners and their pause behaviour, the
// curve-driven turner and the pulsing badge.
#include "engine/core/heading.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/world/DomeTexture_Movement.h"
#include "game/world/Object_Rotation.h"
#include "game/world/RotateAnyObject.h"
#include "game/world/RotateFan.h"
#include "game/world/Rotator_r.h"
#include "game/world/ScaleAnimation.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

// An empty world for each test, plus a signed reading of how far an object has turned, which the
// spinner test uses to compare rates.
struct Ambient : ::testing::Test {
    engine::World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    // Degrees the object has turned about its local `axis` from where it started.
    static float TurnedAbout(const engine::Transform& t, glm::vec3 axis) {
        // The angle of a quaternion carries no direction, so the sign comes from whether its axis
        // points along the given one or against it: a quarter turn the other way reads -90.
        return glm::degrees(glm::angle(t.localRotation())) *
               glm::sign(glm::dot(glm::axis(t.localRotation()), axis));
    }
};

TEST_F(Ambient, DomeOffsetWrapsBelowOne) {
    engine::SceneObject* dome = world.CreateObject("Dome");
    auto* renderer = dome->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = engine::UnlitMaterial(glm::vec4(1.0f));
    auto* drift = dome->AddComponent<DomeTexture_Movement>();
    drift->rend = renderer;
    drift->speed = 0.6f; // 0.02 a frame
    // Starts close to the wrap: 0.97 + 0.02 = 0.99 after one frame, then 1.01, which must come out
    // as 0.01. The y part has to stay as it was.
    drift->offset = {0.97f, 0.25f};
    Frames(1);
    EXPECT_NEAR(drift->offset.x, 0.99f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(drift->offset.x, 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(drift->offset.y, 0.25f);
    EXPECT_NEAR(renderer->material().mainTextureOffset.x, 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(renderer->material().mainTextureOffset.y, 0.25f);
}

TEST_F(Ambient, SpinnersStandStillWhenStoppedAndCrawlWhenPaused) {
    engine::SceneObject* sign = world.CreateObject("Sign");
    auto* steady = sign->AddComponent<Object_Rotation>();
    steady->speed = 90.0f;
    steady->y = true;
    engine::SceneObject* mill = world.CreateObject("Windmill");
    auto* stepped = mill->AddComponent<RotateAnyObject>();
    // Degrees per step, unlike the sign's speed, which is degrees per second. At 60 steps a second
    // 0.5 makes 30 degrees, and the tolerance of 0.6 allows for one step more or less.
    stepped->Speed = 0.5f;
    stepped->z = true;
    Frames(30); // one second
    EXPECT_NEAR(TurnedAbout(sign->transform(), {0, 1, 0}), 90.0f, 0.1f);
    const float perSecond = TurnedAbout(mill->transform(), {0, 0, 1});
    EXPECT_NEAR(perSecond, 0.5f * 60.0f, 0.6f) << "half a degree on each of 60 steps";

    const glm::quat signBefore = sign->transform().localRotation();
    const glm::quat millBefore = mill->transform().localRotation();
    world.time().timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(sign->transform().localRotation(), signBefore);
    EXPECT_EQ(mill->transform().localRotation(), millBefore);

    world.time().timeScale = 0.01f; // the fuel dialog
    // Back to no rotation, so that the angle read below is the crawl alone and not the 30 degrees
    // from before.
    mill->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    // Ten real seconds at 0.01 are 0.1 s of game time, about six steps. At the full half degree
    // they would make 3 degrees, ten times the limit of 0.3, so the turn per step has to shrink
    // too.
    Frames(300); // ten seconds
    const float crawl = TurnedAbout(mill->transform(), {0, 0, 1});
    EXPECT_GT(crawl, 0.0f);
    EXPECT_LT(crawl, perSecond * 0.01f)
        << "ten paused seconds turn less than a hundredth of one running second";
}

TEST_F(Ambient, FanTurnsWithTheVehiclesSpeedOnly) {
    engine::SceneObject* truck = world.CreateObject("Truck");
    truck->AddComponent<engine::VehicleController>();
    // The fan hangs two levels below the controller, with the cab in between, so looking at the
    // direct parent alone would not find it.
    engine::SceneObject* fan = world.CreateObject("Fan", world.CreateObject("Cab", truck));
    auto* spin = fan->AddComponent<RotateFan>();
    spin->Speed = 1.0f;
    spin->z = true;
    Frames(20);
    EXPECT_EQ(spin->myPlayer.get(), truck->GetComponent<engine::VehicleController>()) << "found on a parent";
    EXPECT_EQ(fan->transform().localRotation(), glm::quat(1, 0, 0, 0)) << "a parked truck's fan stands still";
}

TEST_F(Ambient, CurveTurnerGoesSmoothlyRoundPastNinetyDegrees) {
    engine::SceneObject* sign = world.CreateObject("Sign");
    // Starts tilted as well as turned, to show that the turner keeps the heading and drops the
    // rest.
    sign->transform().setRotation(glm::quat(glm::radians(glm::vec3(20.0f, 30.0f, 10.0f))));
    auto* turner = sign->AddComponent<Rotator_r>();
    turner->speed = 7.0f;
    // The curve is 1 up to 4 s and falls to 0 at 5 s. The 101 frames up to the end of the loop
    // take about 3.4 s, so they all run at full speed; the 60 after it reach about 5.4 s.
    ASSERT_TRUE(turner->curve.FromText("0 1, 4 1, 5 0"));
    Frames(1);
    EXPECT_NEAR(glm::dot(sign->transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f) << "the tilt is gone";
    float last = engine::YawDegrees(sign->transform().rotation());
    for (int frame = 0; frame < 100; ++frame) { // through 90, 180 and -180 degrees
        Frames(1);
        const float now = engine::YawDegrees(sign->transform().rotation());
        // Yaw jumps from 180 to -180, so the plain difference can be off by a whole turn: from 177
        // to -176 is -353, which remainder brings back to 7.
        const float step = std::remainder(now - last, 360.0f);
        EXPECT_NEAR(step, 7.0f, 0.01f) << "frame " << frame << " at " << now;
        last = now;
    }
    Frames(60); // past the curve's end, where it is 0
    const float held = engine::YawDegrees(sign->transform().rotation());
    Frames(10);
    EXPECT_NEAR(engine::YawDegrees(sign->transform().rotation()), held, 1e-4f);
}

TEST_F(Ambient, PulsingBadgeRestsAtOneWhenHiddenAndPulsesAgainWhenShown) {
    engine::SceneObject* badge = world.CreateObject("Badge");
    auto* pulse = badge->AddComponent<ScaleAnimation>();
    Frames(5); // mid-pulse
    EXPECT_GT(badge->transform().localScale().x, 1.05f);
    EXPECT_LE(badge->transform().localScale().x, pulse->scaleUp + 1e-4f);
    badge->SetActive(false);
    // Checked without a frame in between: hiding must reset the scale itself, as a hidden badge is
    // not updated.
    EXPECT_EQ(badge->transform().localScale(), glm::vec3(1.0f));
    Frames(5);
    EXPECT_EQ(badge->transform().localScale(), glm::vec3(1.0f));
    badge->SetActive(true);
    // Nine frames reach the peak just if the pulse starts over when shown. Had it gone on from the
    // five frames run before hiding, it would be past the peak by now.
    Frames(9); // the peak, 0.3 s in
    EXPECT_NEAR(badge->transform().localScale().x, 1.3f, 0.02f);
    Frames(9); // back at rest
    EXPECT_NEAR(badge->transform().localScale().x, 1.0f, 0.02f);
}

} // namespace
