/*
 * Drives a gate's animator from the set of "Car" colliders inside its trigger, which the enter and
 * exit callbacks keep up to date.
 */
#include "game/transport/OpenBarrier.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/animator.h"

void OpenBarrier::OnTriggerEnter(engine::Collider& other) {
    if (other.sceneObject().CompareTag("Car")) setOpen(cars_.Enter(other));
}

void OpenBarrier::OnTriggerExit(engine::Collider& other) {
    if (other.sceneObject().CompareTag("Car")) setOpen(cars_.Exit(other));
}

// A car taken away inside the gate (a finished mission's) lets it close.
void OpenBarrier::OnUpdate() {
    // Refresh is asked only while the volume counts as occupied, so an empty gate does not set the
    // animator again on each frame.
    if (cars_.occupied() && !cars_.Refresh()) setOpen(false);
}

void OpenBarrier::setOpen(bool open) {
    if (ani) ani->SetBool("open", open);
}

namespace {
const auto registered = engine::Reflect<OpenBarrier>("OpenBarrier").Field("ani", &OpenBarrier::ani);
} // namespace
