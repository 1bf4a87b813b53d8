#include "game/transport/LifterDown.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/animator.h"

namespace {
constexpr double kCarrySeconds = 3.0;

// The body that entered: the object of the rigid body the collider moves with, else the collider's own.
engine::SceneObject& bodyOf(engine::Collider& collider) {
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->sceneObject();
    return collider.sceneObject();
}
} // namespace

void LifterDown::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& body = bodyOf(other);
    if (!body.CompareTag("Player") && !other.sceneObject().CompareTag("Player")) return;
    if (body.parent() == &sceneObject()) return; // already riding: another of its colliders came in
    if (released_.get() == &body) return;        // still standing where it was let go
    if (ani) ani->SetBool("open", true);
    temp = body.parent();
    body.SetParent(&sceneObject());
    StartRoutine("carry", carry(&body));
}

engine::Routine LifterDown::carry(engine::Ref<engine::SceneObject> body) {
    engine::Ref<engine::SceneObject> formerParent = temp;
    co_await engine::WaitRealSeconds{kCarrySeconds};
    if (!body) co_return;
    body->SetParent(formerParent.get());
    released_ = body;
}

void LifterDown::OnTriggerExit(engine::Collider& other) {
    if (released_.get() == &bodyOf(other)) released_ = nullptr;
}

namespace {
const auto registered =
    engine::Reflect<LifterDown>("LifterDown").Field("ani", &LifterDown::ani).Field("temp", &LifterDown::temp);
} // namespace
