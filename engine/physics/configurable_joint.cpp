/*
 * Enters the joint in the physics scene while it is active, and answers questions about its state
 * from the scene's record of it. A record can exist without a constraint, so both queries check
 * for each.
 */
#include "engine/physics/configurable_joint.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

bool ConfigurableJoint::isConnected() const {
    if (!isLive()) return false;
    const JointRecord* r = PhysicsOf(world()).scene().recordOf(*this);
    return r && r->constraint && connectedBody;
}

float ConfigurableJoint::anchorSeparation() const {
    if (!isLive()) return 0.0f;
    const JointRecord* r = PhysicsOf(world()).scene().recordOf(*this);
    if (!r || !r->constraint) return 0.0f;
    // A body's pose times its frame offset gives the joint's anchor in world space. With the
    // linear motions locked the two anchors should coincide, so a result of 0.05 means the joint
    // is stretched by 5 cm.
    const btTransform a =
        r->constraint->getRigidBodyA().getWorldTransform() * r->constraint->getFrameOffsetA();
    const btTransform b =
        r->constraint->getRigidBodyB().getWorldTransform() * r->constraint->getFrameOffsetB();
    return (a.getOrigin() - b.getOrigin()).length();
}

void ConfigurableJoint::OnActivated() { PhysicsOf(world()).scene().Add(*this); }
void ConfigurableJoint::OnDeactivated() { PhysicsOf(world()).scene().Remove(*this); }

namespace {
const auto registered = Reflect<ConfigurableJoint>("ConfigurableJoint")
                            .Field("connectedBody", &ConfigurableJoint::connectedBody)
                            .Field("anchor", &ConfigurableJoint::anchor)
                            .Field("connectedAnchor", &ConfigurableJoint::connectedAnchor);
}

} // namespace engine
