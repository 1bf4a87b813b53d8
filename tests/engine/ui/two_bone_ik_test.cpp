// Bending a two-bone limb to a goal.
#include "engine/core/world.h"
#include "engine/ui/two_bone_ik.h"

#include <gtest/gtest.h>

namespace {

// Two bones of 1 m from the origin, hanging down.
struct Arm {
    // Plain pointers to objects made in the world given to the constructor, so the world has to
    // outlive the arm.
    engine::SceneObject* root;
    engine::SceneObject* upper;
    engine::SceneObject* lower;
    engine::SceneObject* end;
    engine::IKLimb limb;

    explicit Arm(engine::World& world) {
        root = world.CreateObject("Root");
        upper = world.CreateObject("Upper", root);
        lower = world.CreateObject("Lower", upper);
        // Positions are relative to the parent, so the elbow starts at y = -1 and the end at y =
        // -2.
        lower->transform().setLocalPosition({0, -1, 0});
        end = world.CreateObject("End", lower);
        end->transform().setLocalPosition({0, -1, 0});
        limb = {upper, lower, end};
        limb.bendHint = {0, 0, 1};
    }
};

TEST(TwoBoneIK, ReachesGoalsInRangeKeepsBoneLengthsAndStretchesTowardsFarOnes) {
    engine::World world;
    Arm arm(world);
    // The goals lie about 1.16, 0.4 and 1.3 m from the shoulder, all within the 2 m reach. The arm
    // is not reset between them, so each solve starts from the pose the last one left.
    const glm::vec3 goals[] = {{0.5f, -1.0f, 0.3f}, {0, -0.4f, 0}, {1.2f, 0.3f, -0.4f}};
    for (glm::vec3 goal : goals) {
        engine::IKGoal g;
        g.position = goal;
        g.positionWeight = 1.0f;
        engine::SolveTwoBoneIK(arm.limb, g);
        EXPECT_NEAR(glm::distance(arm.end->transform().position(), goal), 0.0f, 1e-3f) << goal.z;
        EXPECT_NEAR(glm::distance(arm.upper->transform().position(), arm.lower->transform().position()), 1.0f,
                    1e-4f);
        EXPECT_NEAR(glm::distance(arm.lower->transform().position(), arm.end->transform().position()), 1.0f,
                    1e-4f);
    }
    engine::IKGoal far;
    far.position = {0, 0, 5};
    far.positionWeight = 1.0f;
    engine::SolveTwoBoneIK(arm.limb, far);
    // The goal is 5 m away along z, and two straight bones of 1 m end at z = 2.
    EXPECT_NEAR(arm.end->transform().position().z, 2.0f, 1e-2f) << "as far as the bones reach";
    far.rotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    far.rotationWeight = 1.0f;
    engine::SolveTwoBoneIK(arm.limb, far);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(arm.end->transform().rotation(), far.rotation)), 1.0f, 1e-4f);
}

} // namespace
