/*
 * Poses a two-bone limb with the law of cosines. The solver finds where the middle joint must lie,
 * turns the upper bone onto that point, then the lower bone onto the reachable target, and last
 * blends the end's rotation. The bones must be parent and child, since each turn has to carry the
 * joints below it.
 */
#include "engine/ui/two_bone_ik.h"

#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The turn that takes direction `from` onto direction `to`.
glm::quat turnBetween(glm::vec3 from, glm::vec3 to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return {1.0f, 0.0f, 0.0f, 0.0f};
    const glm::vec3 f = from / lf, t = to / lt;
    const float d = glm::dot(f, t);
    if (d > 0.99999f) return {1.0f, 0.0f, 0.0f, 0.0f};
    // Opposite directions have no single turning axis and would make the quaternion below zero, so
    // this takes half a turn about a perpendicular.
    if (d < -0.99999f) {
        const glm::vec3 side = glm::cross(f, std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        return glm::angleAxis(3.14159265f, glm::normalize(side));
    }
    // Gives the half angle without trigonometry: at 90 degrees d is 0, and (1, axis) normalises to
    // w = 0.707, the cosine of 45.
    return glm::normalize(glm::quat(1.0f + d, glm::cross(f, t)));
}

void turnBone(Transform& bone, glm::vec3 towardsBefore, glm::vec3 towardsAfter) {
    bone.setRotation(glm::normalize(turnBetween(towardsBefore, towardsAfter) * bone.rotation()));
}

} // namespace

void SolveTwoBoneIK(const IKLimb& limb, const IKGoal& goal) {
    if (!limb.upper || !limb.lower || !limb.end) return;
    Transform& upper = limb.upper->transform();
    Transform& lower = limb.lower->transform();
    Transform& end = limb.end->transform();
    const float w = std::clamp(goal.positionWeight, 0.0f, 1.0f);
    if (w > 0.0f) {
        const glm::vec3 a = upper.position(), b = lower.position(), c = end.position();
        const float upperLength = glm::distance(a, b), lowerLength = glm::distance(b, c);
        if (upperLength > 1e-5f && lowerLength > 1e-5f) {
            const glm::vec3 target = glm::mix(c, goal.position, w);
            glm::vec3 toTarget = target - a;
            float reach = glm::length(toTarget);
            const glm::vec3 u =
                reach > 1e-5f ? toTarget / reach : glm::normalize(c - a + glm::vec3(0, -1e-3f, 0));
            // Bones of 3 and 4 reach from 1 to 7; the small margins keep the triangle from going
            // quite flat.
            reach = std::clamp(reach, std::abs(upperLength - lowerLength) + 1e-4f,
                               upperLength + lowerLength - 1e-4f);
            // The bend keeps its side: the middle joint stays on the side of the reach it was on.
            const Transform* parent = upper.parent();
            const bool hinted = glm::dot(limb.bendHint, limb.bendHint) > 1e-8f;
            glm::vec3 bend =
                hinted ? (parent ? parent->TransformDirection(limb.bendHint) : limb.bendHint) : b - a;
            bend -= u * glm::dot(bend, u);
            if (glm::length(bend) < 1e-5f)
                bend = glm::abs(u.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            // The fallback axis need not be perpendicular to u, so the part along u is taken out
            // again.
            const glm::vec3 v = glm::normalize(bend - u * glm::dot(bend, u));
            // Bones 3 and 4 with reach 5 give cosA = 18 / 30 = 0.6 and sinA = 0.8: the middle
            // joint lies 1.8 along u and 2.4 along v, which is 4 from the target.
            const float cosA =
                std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                               (2.0f * upperLength * reach),
                           -1.0f, 1.0f);
            const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
            const glm::vec3 middle = a + upperLength * (cosA * u + sinA * v);
            turnBone(upper, b - a, middle - a);
            // Positions are read again because the upper bone's turn moved them; the aim uses the
            // clamped reach, not the raw target.
            turnBone(lower, end.position() - lower.position(), (a + u * reach) - lower.position());
        }
    }
    const float r = std::clamp(goal.rotationWeight, 0.0f, 1.0f);
    // Comes last because the bone turns above also turned the end.
    if (r > 0.0f) end.setRotation(glm::slerp(end.rotation(), goal.rotation, r));
}

} // namespace engine
