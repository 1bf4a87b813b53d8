/*
 * Works out where a wheel is drawn and ties the component to its world's physics scene: activation
 * adds it, deactivation removes it.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Rigidbody* rb = nullptr;
    // The search starts at the wheel's own object, so a body there wins over one on a parent.
    for (const SceneObject* o = &sceneObject(); o && !rb; o = o->parent())
        if (const auto* found = o->GetComponent<Rigidbody>(); found && found->isLive()) rb = found;
    if (!rb || !hasDrawPose_) {
        // Without a live body or a stored pose, the wheel hangs at full suspension length, unspun
        // and unsteered.
        position = transform().position() - transform().up() * suspensionDistance;
        rotation = transform().rotation();
        return;
    }
    const Transform& t = rb->transform();
    // The stored pose is in the body's space, so the wheel follows the body's current transform.
    position = t.TransformPoint(drawPosition_);
    rotation = t.rotation() * drawRotation_;
}

void WheelCollider::OnActivated() { PhysicsOf(world()).scene().Add(*this); }
void WheelCollider::OnDeactivated() { PhysicsOf(world()).scene().Remove(*this); }

namespace {
const auto registered = Reflect<WheelCollider>("WheelCollider")
                            .Field("radius", &WheelCollider::radius)
                            .Field("suspensionDistance", &WheelCollider::suspensionDistance)
                            .Field("motorTorque", &WheelCollider::motorTorque)
                            .Field("brakeTorque", &WheelCollider::brakeTorque)
                            .Field("steerAngle", &WheelCollider::steerAngle);
}

} // namespace engine
