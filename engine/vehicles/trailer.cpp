/*
 * Brakes the trailer's wheels on each physics step with the input of the vehicle its joint is
 * connected to, and swaps the landing legs in and out as the component is enabled and disabled.
 * Object references may be empty and are then skipped.
 */
#include "engine/vehicles/trailer.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/vehicle_controller.h"

namespace engine {

void Trailer::SwitchLiftersOff() {
    if (SceneObject* l = lifter.get()) l->SetActive(false);
    if (SceneObject* l = doubleDeckerLifter.get()) l->SetActive(false);
}

void Trailer::OnActivated() {
    if (SceneObject* legs = landingLegs.get()) legs->SetActive(false);
}

void Trailer::OnDeactivated() {
    if (SceneObject* legs = landingLegs.get()) legs->SetActive(true);
}

void Trailer::OnPhysicsStep() {
    float brake = 0.0f;
    const auto* joint = GetComponent<ConfigurableJoint>();
    // A missing joint, an empty connection and a body without a VehicleController all lead to the
    // full brake below.
    const Rigidbody* truck = joint ? joint->connectedBody.get() : nullptr;
    if (const auto* driver = truck ? truck->GetComponent<VehicleController>() : nullptr)
        brake = driver->brakeInput();
    else
        brake = 1.0f; // coupled to nothing: parked
    // Rewritten each step, so a release takes effect too: input 0.5 with a brakeTorque of 3000
    // gives 1500 per wheel, input 0 gives 0.
    for (auto& ref : wheels)
        if (WheelCollider* w = ref.get()) w->brakeTorque = brake * tuning.brakeTorque;
}

namespace {
const auto registered = Reflect<Trailer>("Trailer")
                            .Field("lifter", &Trailer::lifter)
                            .Field("doubleDeckerLifter", &Trailer::doubleDeckerLifter)
                            .Field("landingLegs", &Trailer::landingLegs)
                            .Op("SwitchLiftersOff", &Trailer::SwitchLiftersOff);
}

} // namespace engine
