/*
 * Keeps Bullet's six-axis constraints in step with the joint components. syncJoints goes through
 * the joint records, finds the two bodies, and compares a key of the joint's fields with the one
 * used for the last build. A joint that lost a body loses its constraint but keeps its record, so
 * it can connect again later. Any other difference destroys the constraint and builds a new one
 * from the bodies' current poses.
 */
#include "engine/core/scene_object.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

constexpr float kMaxAngularY = 85.0f; // the middle axis of Bullet's joint must stay short of 90 degrees
constexpr float kLimitErp = 0.9f;     // how firmly a limit pulls back, per step

std::size_t keyOf(const ConfigurableJoint& j) {
    std::size_t key = 0;
    auto mix = [&key](float v) { key = MixKey(key, v); };
    for (glm::vec3 v : {j.anchor, j.axis, j.secondaryAxis}) {
        mix(v.x);
        mix(v.y);
        mix(v.z);
    }
    // In automatic mode syncJoints writes connectedAnchor itself. Mixing it in then would change
    // the key after each build and cause another rebuild.
    if (!j.autoConfigureConnectedAnchor) {
        mix(j.connectedAnchor.x);
        mix(j.connectedAnchor.y);
        mix(j.connectedAnchor.z);
    }
    for (JointMotion m :
         {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion})
        mix(float(m));
    for (float v : {j.linearLimit, j.lowAngularXLimit, j.highAngularXLimit, j.angularYLimit, j.angularZLimit})
        mix(v);
    mix(j.enableCollision ? 1.0f : 0.0f);
    mix(j.autoConfigureConnectedAnchor ? 1.0f : 0.0f);
    return key;
}

glm::quat frameRotation(const ConfigurableJoint& j) {
    const glm::vec3 x = glm::length(j.axis) > 1e-6f ? glm::normalize(j.axis) : glm::vec3(1, 0, 0);
    // Removes the part of secondaryAxis that lies along x, so the two are at right angles: x
    // (1,0,0) with (1,1,0) leaves (0,1,0).
    glm::vec3 y = j.secondaryAxis - x * glm::dot(j.secondaryAxis, x);
    // The two axes were parallel or the second was zero, so a world axis stands in. Y is used
    // unless x nearly points along it: x (0,1,0) falls back to (1,0,0).
    if (glm::length(y) < 1e-6f)
        y = glm::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

void limit(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float low, float high) {
    switch (motion) {
    case JointMotion::Locked:
        low = high = 0.0f;
        break;
    case JointMotion::Limited:
        break;
    case JointMotion::Free:
        // Bullet reads a lower limit above the upper one as no limit, and equal limits as locked.
        low = 1.0f, high = -1.0f;
        break;
    }
    if (axis < 3) {
        // Linear limits are set as whole vectors, so the current ones are read first to keep the
        // other two axes. Axes 0-2 are linear, 3-5 angular.
        btVector3 lo = c.getTranslationalLimitMotor()->m_lowerLimit;
        btVector3 hi = c.getTranslationalLimitMotor()->m_upperLimit;
        lo[axis] = low;
        hi[axis] = high;
        c.setLinearLowerLimit(lo);
        c.setLinearUpperLimit(hi);
    } else {
        c.setLimit(axis, low, high);
    }
    c.setParam(BT_CONSTRAINT_STOP_ERP, kLimitErp, axis);
}

} // namespace

void PhysicsScene::destroyJoint(JointRecord& j) {
    if (!j.constraint) return;
    // The world holds a plain pointer to the constraint, so it must be removed there before it is
    // freed.
    dynamics_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsScene::syncJoints() {
    for (auto& record : joints_) {
        JointRecord& j = *record;
        const ConfigurableJoint& cj = *j.joint;
        BodyRecord* a = nullptr;
        if (auto it = bodyIndex_.find(&cj.sceneObject()); it != bodyIndex_.end()) a = it->second;
        BodyRecord* b = cj.connectedBody ? cj.connectedBody->record_ : nullptr;
        if (!a || !b || a == b || !a->body || !b->body) {
            destroyJoint(j);
            continue;
        }
        const std::size_t key = keyOf(cj);
        // The bodies are compared as well as the key, since the key covers only the joint's own
        // settings.
        if (j.constraint && j.a == a && j.b == b && j.key == key) continue;
        destroyJoint(j);
        // The joint's frame on each body, measured from where the bodies are now.
        const Pose poseA = Pose::FromBt(a->body->getWorldTransform());
        const Pose poseB = Pose::FromBt(b->body->getWorldTransform());
        // Bullet places a body's origin at its centre of mass, while anchors are in object space.
        // An anchor at height 0.5 with the centre at 0.2 becomes 0.3.
        const Pose frameA{cj.anchor - a->com, frameRotation(cj)};
        const Pose world = poseA * frameA;
        // Expresses the joint's frame in body B's space, so both frames coincide now and this pose
        // is the zero of all limits. With a manual anchor only the position is replaced below; the
        // rotation is still the measured one.
        Pose frameB = poseB.Inverse() * world;
        auto& mutableJoint = *j.joint;
        if (cj.autoConfigureConnectedAnchor)
            mutableJoint.connectedAnchor = frameB.position + b->com;
        else
            frameB.position = cj.connectedAnchor - b->com;
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, frameA.ToBt(),
                                                                        frameB.ToBt(), RO_XYZ);
        btGeneric6DofSpring2Constraint& c = *j.constraint;
        const float l = std::max(cj.linearLimit, 0.0f);
        limit(c, 0, cj.xMotion, -l, l);
        limit(c, 1, cj.yMotion, -l, l);
        limit(c, 2, cj.zMotion, -l, l);
        // The sign is dropped and the size capped: -30 gives 30, 120 gives 85.
        const float y = std::min(std::abs(cj.angularYLimit), kMaxAngularY);
        limit(c, 3, cj.angularXMotion, glm::radians(cj.lowAngularXLimit), glm::radians(cj.highAngularXLimit));
        limit(c, 4, cj.angularYMotion, -glm::radians(y), glm::radians(y));
        limit(c, 5, cj.angularZMotion, -glm::radians(std::abs(cj.angularZLimit)),
              glm::radians(std::abs(cj.angularZLimit)));
        dynamics_->addConstraint(&c, !cj.enableCollision);
        if (!cj.enableCollision) {
            clearPairs(*a->body);
            clearPairs(*b->body);
        }
        // A sleeping body would not react to the new constraint until something else woke it.
        a->body->activate(true);
        b->body->activate(true);
        j.a = a;
        j.b = b;
        j.key = key;
    }
}

} // namespace engine
