/*
 * Gives game code a handle on a simulated body. Calls look up the Bullet body through record_:
 * when there is one they act on it at once, and when there is none velocities are kept as pending
 * values while forces are dropped. Changes that should move a dynamic body also wake it, since
 * Bullet does not move sleeping bodies. Activation and deactivation enter the component in the
 * world's physics scene and take it out.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Null both without a record and for a record whose body is not built, so callers need one test
// only.
btRigidBody* bodyOf(BodyRecord* record) { return record ? record->body.get() : nullptr; }

} // namespace

Rigidbody::Rigidbody() : id_(NextPhysicsId()) {}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* body = bodyOf(record_);
    return body ? ToGlm(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
    // Kept even when a body exists, so the last requested value is at hand whenever there is no
    // body to ask.
    pendingVelocity_ = v;
    if (btRigidBody* body = bodyOf(record_); body && !isKinematic) {
        body->setLinearVelocity(ToBt(v) * body->getLinearFactor()); // frozen axes keep still
        body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = bodyOf(record_);
    return body ? ToGlm(body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    pendingAngularVelocity_ = w;
    if (btRigidBody* body = bodyOf(record_); body && !isKinematic) {
        body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
        body->activate(true);
    }
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
    const btRigidBody* body = bodyOf(record_);
    if (!body) return pendingVelocity_;
    // Bullet expects the offset from the centre of mass in world axes. Velocity (1,0,0) with spin
    // (0,2,0) at offset (0,0,1) gives (3,0,0).
    return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* body = bodyOf(record_);
    if (!body || isKinematic) return;
    const btVector3 f = ToBt(force);
    // Bullet stores the inverse mass; zero there means immovable, so m becomes 0 instead of
    // dividing by zero. For Acceleration, 5 on a 2 kg body is applied as 10 N.
    const btScalar m = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        body->applyCentralForce(f * m);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Sets the velocity directly, past Bullet's force functions, so the frozen axes have to be
        // masked here.
        body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
        break;
    }
    body->activate();
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* body = bodyOf(record_);
    if (!body || isKinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(t);
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
        // Torque is inertia times angular acceleration. Bullet holds the inverse world inertia, so
        // it is inverted back first.
        body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::VelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
        break;
    }
    body->activate();
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    btRigidBody* body = bodyOf(record_);
    if (!body || isKinematic) return;
    // The arm from the centre of mass decides the spin: a force (0,0,10) at arm (1,0,0) adds
    // torque (0,-10,0), while one through the centre adds none.
    const btVector3 rel = ToBt(worldPoint) - body->getCenterOfMassPosition();
    if (mode == ForceMode::Impulse)
        body->applyImpulse(ToBt(force), rel);
    else
        body->applyForce(ToBt(force), rel);
    body->activate();
}

void Rigidbody::AddRelativeForce(glm::vec3 localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::MovePosition(glm::vec3 p) {
    if (!record_) return;
    // The first request fills the target from the transform, so the part not asked for stays as it
    // is. A later MoveRotation then keeps this position, and a second MovePosition replaces it.
    if (!record_->moveRequested) record_->moveTarget = {transform().position(), transform().rotation()};
    record_->moveTarget.position = p;
    record_->moveRequested = true;
}

void Rigidbody::MoveRotation(glm::quat r) {
    if (!record_) return;
    if (!record_->moveRequested) record_->moveTarget = {transform().position(), transform().rotation()};
    // Normalised because a quaternion off unit length would not be a pure rotation.
    record_->moveTarget.rotation = glm::normalize(r);
    record_->moveRequested = true;
}

glm::vec3 Rigidbody::position() const {
    // With a body this is the pose physics last recorded, which can differ from a transform that
    // game code has moved since.
    return record_ && record_->body ? record_->current.position : transform().position();
}
glm::quat Rigidbody::rotation() const {
    return record_ && record_->body ? record_->current.rotation : transform().rotation();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const btRigidBody* body = bodyOf(record_);
    return body ? ToGlm(body->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = bodyOf(record_);
    // Kinematic bodies and those without a Bullet body report awake.
    return body && !isKinematic && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = bodyOf(record_)) body->activate(true);
}

// PhysicsOf creates the system on demand, so the first activated body may be what brings physics
// into the world.
void Rigidbody::OnActivated() { PhysicsOf(world()).scene().Add(*this); }
void Rigidbody::OnDeactivated() { PhysicsOf(world()).scene().Remove(*this); }

namespace {
// Runs during static initialisation, which makes the type known by name without an explicit call.
// Velocity is registered as a property so that writes go through setVelocity and reach the Bullet
// body.
const auto registered = Reflect<Rigidbody>("Rigidbody")
                            .Field("mass", &Rigidbody::mass)
                            .Field("drag", &Rigidbody::drag)
                            .Field("angularDrag", &Rigidbody::angularDrag)
                            .Field("useGravity", &Rigidbody::useGravity)
                            .Field("isKinematic", &Rigidbody::isKinematic)
                            .Field("constraints", &Rigidbody::constraints)
                            .Field("centerOfMass", &Rigidbody::centerOfMass)
                            .Property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
                            .Op("FreezeAll", &Rigidbody::FreezeAll)
                            .Op("RemoveAllConstraints", &Rigidbody::RemoveAllConstraints)
                            .Op("WakeUp", &Rigidbody::WakeUp);
}

} // namespace engine
