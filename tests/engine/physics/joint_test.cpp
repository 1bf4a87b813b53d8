/*
 * Steps a small world frame by frame and watches a bob joined to a kinematic post. MakePendulum
 * builds both bodies and the joint but leaves connectedBody unset, so a test can still change the
 * pose, the anchor or the angular limits. Assigning connectedBody then ties the two, and assigning
 * null lets go. The swing tests keep the extreme value over all frames, because the final pose
 * alone would hide a moment when the joint gave way.
 */
#include "engine/physics/configurable_joint.h"
#include "physics_fixture.h"

using engine::JointMotion;
using engine::SceneObject;

namespace {

// A fixed kinematic post with a bob hanging 2 m to its side, ready to be tied to it.
struct Pendulum {
    SceneObject* post;
    SceneObject* bob;
    engine::ConfigurableJoint* joint;
};

Pendulum MakePendulum(engine::World& w) {
    SceneObject* post = w.CreateObject("Post");
    post->transform().setPosition({0, 10, 0});
    post->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    post->AddComponent<engine::Rigidbody>()->isKinematic = true;
    SceneObject* bob = w.CreateObject("Bob");
    bob->transform().setPosition({2, 10, 0});
    bob->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    bob->AddComponent<engine::Rigidbody>()->mass = 5;
    auto* joint = bob->AddComponent<engine::ConfigurableJoint>();
    // The anchor is in the bob's own space: the bob's x of 2 plus -2 gives world x 0, the centre
    // of the post.
    joint->anchor = {-2, 0, 0}; // at the post
    // Only the linear motions are locked here. The bob can still turn about the anchor, which the
    // first test needs for its swing.
    joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Locked;
    return {post, bob, joint};
}

} // namespace

TEST_F(PhysicsTest, AJointHoldsItsAnchorsTogetherUntilDisconnected) {
    Pendulum p = MakePendulum(world);
    p.joint->connectedBody = p.post->GetComponent<engine::Rigidbody>();
    float largestGap = 0;
    // Starts above any height the bob can reach, so the first frame replaces it.
    float lowest = 100;
    for (int i = 0; i < 90; ++i) {
        world.Frame(kFrame);
        largestGap = std::max(largestGap, p.joint->anchorSeparation());
        lowest = std::min(lowest, p.bob->transform().position().y);
    }
    EXPECT_TRUE(p.joint->isConnected());
    // The world anchor (0, 10, 0) is the post's own centre, hence 0 in the post's space.
    EXPECT_NEAR(p.joint->connectedAnchor.x, 0.0f, 1e-4f) << "measured on the post when connecting";
    EXPECT_LT(largestGap, 0.02f);
    EXPECT_NEAR(lowest, 8.0f, 0.05f) << "the bob swung down on its 2 m arm";
    EXPECT_NEAR(glm::distance(p.bob->transform().position(), p.post->transform().position()), 2.0f, 0.02f);

    p.joint->connectedBody = nullptr;
    // There is no floor in this world, so a released bob just keeps dropping.
    RunSeconds(2);
    EXPECT_FALSE(p.joint->isConnected());
    EXPECT_LT(p.bob->transform().position().y, 2.0f) << "free, it falls";
}

TEST_F(PhysicsTest, AngularLimitsStopTheSwing) {
    Pendulum p = MakePendulum(world);
    // Swinging about the world Z axis is the joint's X motion here; limit it to 30 degrees.
    p.joint->axis = {0, 0, 1};
    p.joint->angularXMotion = JointMotion::Limited;
    p.joint->lowAngularXLimit = -30;
    p.joint->highAngularXLimit = 30;
    // With the other two angles locked, the limited X angle is the only way left for the bob to
    // move.
    p.joint->angularYMotion = p.joint->angularZMotion = JointMotion::Locked;
    p.joint->connectedBody = p.post->GetComponent<engine::Rigidbody>();
    // A stop at exactly 30 degrees gives 10 - 2 * sin(30) = 9.0, and the expected 31.5 degrees
    // gives about 8.955. Without a limit the bob would reach 8.0, far outside the tolerance.
    float lowest = 100;
    for (int i = 0; i < 90; ++i) {
        world.Frame(kFrame);
        lowest = std::min(lowest, p.bob->transform().position().y);
    }
    // The bob swings into the limit at speed; it may overshoot by a few degrees.
    EXPECT_NEAR(lowest, 10.0f - 2.0f * std::sin(glm::radians(31.5f)), 0.06f);
}

TEST_F(PhysicsTest, JoinedBodiesDoNotCollideUnlessAsked) {
    Pendulum p = MakePendulum(world);
    auto* log = p.bob->AddComponent<ContactLog>();
    // The bob now spans x -0.05 to 0.45 and the post -0.1 to 0.1. Pose and anchor are both changed
    // before connecting, since the post's side of the joint is measured then.
    p.bob->transform().setPosition({0.2f, 10, 0}); // overlapping the post
    p.joint->anchor = {-0.2f, 0, 0};
    p.joint->connectedBody = p.post->GetComponent<engine::Rigidbody>();
    RunSeconds(1);
    EXPECT_EQ(log->count("hit:Post"), 0);
    p.joint->enableCollision = true;
    RunSeconds(0.5f);
    // The bodies stay in touch, yet a lasting contact counts as one start, not one per frame.
    EXPECT_EQ(log->count("hit:Post"), 1);
}
