/*
 * Holds vehicles still during the lifter's ride and rearms it afterwards. The physics step stops
 * the held bodies while riding() is true; the frame update measures how long the lifter has been
 * empty and then clears "open".
 */
#include "game/transport/LifterPlatform.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/animator.h"

namespace {
// Visits only direct children that have a rigid body themselves, and returns whether there was
// one.
template <class Each>
bool forEachHeld(engine::SceneObject& lifter, Each each) {
    bool any = false;
    for (std::size_t i = 0; i < lifter.childCount(); ++i)
        if (auto* body = lifter.child(i)->GetComponent<engine::Rigidbody>()) {
            each(*body);
            any = true;
        }
    return any;
}
} // namespace

bool LifterPlatform::riding() const {
    // Normalized time reaches 1 at the end of the clip, so 0.4 is still riding and 1.0 is not.
    return animator && animator->currentState() == "Open" && animator->normalizedTime() < 1.0f;
}

void LifterPlatform::OnPhysicsStep() {
    if (!riding()) return;
    forEachHeld(sceneObject(), [](engine::Rigidbody& body) {
        body.WakeUp();
        // The vertical speed is kept, so that the body can still follow the platform up and down.
        body.setVelocity({0.0f, body.velocity().y, 0.0f});
        body.setAngularVelocity({0.0f, 0.0f, 0.0f});
    });
}

void LifterPlatform::OnUpdate() {
    const bool holding = forEachHeld(sceneObject(), [](engine::Rigidbody&) {});
    // Anything held resets the count, so the delay has to pass in one unbroken stretch.
    emptyFor_ = holding ? 0.0f : emptyFor_ + world().time().unscaledDeltaTime;
    if (!animator || riding() || !animator->GetBool("open") || emptyFor_ < rearmDelay) return;
    animator->SetBool("open", false);
}

namespace {
const auto registered = engine::Reflect<LifterPlatform>("LifterPlatform")
                            .Field("animator", &LifterPlatform::animator)
                            .Field("rearmDelay", &LifterPlatform::rearmDelay);
} // namespace
