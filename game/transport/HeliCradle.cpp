/*
 * Straps a landed helicopter to the transporter. The trigger callbacks keep landing_, the
 * helicopter now on the bed, and OnUpdate adds up how long it has been at rest. When that reaches
 * settleSeconds it is made a child of the transporter, and from then on the first check in
 * OnUpdate returns early.
 */
#include "game/transport/HeliCradle.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/drone_controller.h"

#include <glm/geometric.hpp>

namespace {
// Looks at the rigid body's object first, so that a collider on an untagged child still leads to
// the tagged helicopter.
engine::SceneObject* helicopterOf(engine::Collider& collider) {
    engine::SceneObject* o = &collider.sceneObject();
    if (engine::Rigidbody* body = collider.attachedRigidbody()) o = &body->sceneObject();
    return o->CompareTag("Heli") ? o : nullptr;
}
} // namespace

void HeliCradle::OnTriggerEnter(engine::Collider& other) {
    if (engine::SceneObject* heli = helicopterOf(other)) {
        landing_ = heli;
        settled_ = 0.0f;
    }
}

void HeliCradle::OnTriggerExit(engine::Collider& other) {
    if (helicopterOf(other) == landing_.get()) landing_ = nullptr;
}

void HeliCradle::OnUpdate() {
    if (!landing_ || !transporter || landing_->IsChildOf(*transporter)) return;
    auto* body = landing_->GetComponent<engine::Rigidbody>();
    // A helicopter without a rigid body counts as resting. Any frame at 0.5 units per second or
    // faster starts the wait again from zero.
    const bool resting = !body || glm::length(body->velocity()) < 0.5f;
    settled_ = resting ? settled_ + world().time().deltaTime : 0.0f;
    if (settled_ < settleSeconds) return;
    // Strapped down: no longer flown, carried by the transporter.
    if (auto* drone = landing_->GetComponent<engine::DroneController>()) drone->setEnabled(false);
    // A kinematic body is no longer moved by forces, so it can follow its new parent.
    if (body) body->isKinematic = true;
    landing_->SetParent(transporter.get());
}

namespace {
const auto registered = engine::Reflect<HeliCradle>("HeliCradle")
                            .Field("transporter", &HeliCradle::transporter)
                            .Field("settleSeconds", &HeliCradle::settleSeconds);
} // namespace
