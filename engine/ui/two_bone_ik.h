#pragma once

#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// The four limbs an animator can pin to goals after it has posed its clip.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

// A limb of two bones: the upper bone turns at its root joint (shoulder, hip), the lower at the middle
// joint (elbow, knee), and the end (hand, foot) is the lower bone's child.
struct IKLimb {
    Ref<SceneObject> upper;
    Ref<SceneObject> lower;
    Ref<SceneObject> end;
    // The side the middle joint bends towards, in the space of the upper bone's parent; zero keeps the
    // side the pose has.
    glm::vec3 bendHint{0.0f};
};

// Where a limb's end is to be and how it is to be turned, each with a weight from 0 (the animation's
// pose) to 1 (the goal).
struct IKGoal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

// Bends the limb so that its end reaches the goal (or as near as the bones' lengths allow), keeping
// the plane the limb bends in; then turns the end towards the goal's rotation. A limb with a missing
// bone is left as it is.
void SolveTwoBoneIK(const IKLimb& limb, const IKGoal& goal);

} // namespace engine
