/*
 * Checks how rigid bodies move: time scaling, constraints, kinematic pushing, teleports, collider
 * edits and the blending of drawn poses. The tests place objects, let the simulation run for a
 * stretch and compare the resulting transforms with values that can be worked out by hand. The
 * transform is used in both directions: a step writes the body's pose into it, and a position set
 * there from outside moves the body.
 */
#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

using engine::SceneObject;

TEST_F(PhysicsTest, AtTimeScaleZeroNothingMovesAndAtAThousandthAlmostNothing) {
    Floor();
    SceneObject* faller = Box("Faller", {0, 10, 0}, {1, 1, 1});
    Body(faller);
    SceneObject* slider = Box("Slider", {5, 0.5f, 0}, {1, 1, 1});
    Body(slider)->setVelocity({0, 0, 8});
    SceneObject* spinner = Box("Spinner", {-5, 3, 0}, {1, 1, 1});
    auto* spin = Body(spinner);
    spin->useGravity = false;
    spin->setAngularVelocity({0, 3, 0});
    RunSeconds(0.1f);
    auto snapshot = [&] {
        return std::vector<glm::vec3>{faller->transform().position(), slider->transform().position(),
                                      spinner->transform().eulerAngles()};
    };
    const auto before = snapshot();

    world.time().timeScale = 0;
    RunSeconds(5);
    EXPECT_EQ(snapshot(), before);

    // Five seconds at this scale are 0.005 s of game time: the slider at 8 m/s covers 0.04 m, just
    // inside the 0.05 m limit.
    world.time().timeScale = 0.001f;
    RunSeconds(5);
    const auto crawled = snapshot();
    EXPECT_LT(glm::length(crawled[0] - before[0]), 0.05f);
    EXPECT_LT(glm::length(crawled[1] - before[1]), 0.05f);

    world.time().timeScale = 1;
    RunSeconds(1);
    EXPECT_LT(faller->transform().position().y, before[0].y - 3.0f);
}

TEST_F(PhysicsTest, FreezeAllHoldsABodyAndRemovingTheConstraintsLetsItFall) {
    SceneObject* crate = Box("Crate", {0, 10, 0}, {1, 1, 1});
    auto* rb = Body(crate);
    rb->FreezeAll();
    RunSeconds(2);
    EXPECT_NEAR(crate->transform().position().y, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rb->speed(), 0.0f);

    rb->RemoveAllConstraints();
    // One second of free fall is about 4.9 m and ends at about 9.8 m/s, so the crate is near 5.1,
    // inside both limits.
    RunSeconds(1);
    EXPECT_LT(crate->transform().position().y, 6.0f);
    EXPECT_NEAR(rb->speed(), glm::length(rb->velocity()), 1e-6f);
    EXPECT_GT(rb->speed(), 8.0f);
}

TEST_F(PhysicsTest, FrozenAxesStayPutWhileTheOthersMove) {
    Floor(0.0f);
    SceneObject* puck = Box("Puck", {0, 0.5f, 0}, {1, 1, 1});
    auto* rb = Body(puck);
    rb->constraints =
        engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotation;
    // The velocity also points along x, and the frozen axis has to win over it.
    rb->setVelocity({5, 0, 5});
    RunSeconds(1);
    EXPECT_NEAR(puck->transform().position().x, 0.0f, 1e-3f);
    EXPECT_GT(puck->transform().position().z, 4.0f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndPushesOthers) {
    Floor();
    SceneObject* pusher = Box("Pusher", {-3, 1, 0}, {1, 2, 4});
    auto* kin = Body(pusher);
    kin->isKinematic = true;
    SceneObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate, 10);
    RunSeconds(0.5f);
    // 90 frames of 0.05 m take the pusher 4.5 m, from -3 to 1.5. Its front face is then at 2, so a
    // crate still touching it has its centre near 2.5.
    for (int i = 0; i < 90; ++i) {
        pusher->transform().Translate({0.05f, 0, 0}); // 1.5 m/s
        world.Frame(kFrame);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-3f);
    EXPECT_GT(crate->transform().position().x, 1.9f) << "the crate was pushed ahead of it";
    EXPECT_NEAR(pusher->transform().position().y, 1.0f, 1e-4f) << "gravity does not move a kinematic body";
}

TEST_F(PhysicsTest, TeleportingAMovingBodyKeepsItsVelocity) {
    SceneObject* probe = Box("Probe", {0, 0, 0}, {1, 1, 1});
    auto* rb = Body(probe);
    rb->useGravity = false;
    rb->setVelocity({0, 0, 3});
    RunSeconds(1);
    // This also puts z back to 0, so the second run ends at z = 3 and not 6.
    probe->transform().setPosition({100, 0, 0});
    RunSeconds(1);
    EXPECT_NEAR(probe->transform().position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(probe->transform().position().z, 3.0f, 0.1f);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, ChangingAColliderWhileLiveTakesEffect) {
    Floor();
    SceneObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate);
    RunSeconds(1);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    crate->GetComponent<engine::BoxCollider>()->size = {1, 3, 1};
    RunSeconds(1);
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.05f) << "the taller box stands on the floor";
    // The box now reaches from 0.5 below the origin to 2.5 above it (1 - 1.5 and 1 + 1.5), so the
    // object sinks back to 0.5 while the box stays on the floor.
    crate->GetComponent<engine::BoxCollider>()->center = {0, 1, 0};
    RunSeconds(1);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DrawingBlendsBetweenTheLastTwoSteps) {
    world.time().fixedDeltaTime = 0.05f; // 20 Hz steps under 30 Hz frames
    SceneObject* probe = world.CreateObject("Probe");
    probe->AddComponent<engine::SphereCollider>();
    auto* rb = Body(probe);
    rb->useGravity = false;
    rb->setVelocity({0, 0, 6});
    SceneObject* decal = world.CreateObject("Decal", probe);
    decal->transform().setLocalPosition({1, 0, 0});

    world.Frame(kFrame); // no step yet
    world.Frame(kFrame); // one step, a third of the next one has passed
    const float stepped = probe->transform().position().z;
    // Two frames of 1/30 s make 1/15 s: one step of 0.05 s moves the probe 6 * 0.05 = 0.3, and the
    // 1/60 s left over is a third of a step.
    ASSERT_NEAR(stepped, 0.3f, 1e-4f);
    const float alpha = world.physicsInterpolation();
    ASSERT_NEAR(alpha, 1.0f / 3.0f, 1e-3f);
    // The fourth column of a glm matrix is its translation. The transform already holds the
    // stepped pose, 0.3, while drawing sits a third of the way there, at 0.1.
    const glm::vec3 drawn = glm::vec3(physics().DrawMatrix(*decal)[3]);
    EXPECT_NEAR(drawn.z, alpha * stepped, 1e-4f) << "between the pose before the step and after it";
    EXPECT_NEAR(drawn.x, 1.0f, 1e-4f) << "children ride along";

    probe->transform().setPosition({0, 0, 50});
    EXPECT_NEAR(glm::vec3(physics().DrawMatrix(*decal)[3]).z, 50.0f, 1e-4f) << "a teleport is drawn at once";
}
