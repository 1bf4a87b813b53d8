#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vehicles/vehicle_tuning.h"

#include <vector>

namespace engine {

class WheelCollider;

// The trailer component of the vehicle controller package: enabled while the trailer is coupled.
// While enabled its wheels brake with the truck it is jointed to and its landing legs are wound up
// clear of kerbs; while disabled and coupled to nothing, the wheels hold it in place and the legs
// stand it on its nose. Its lifters can be switched off.
class Trailer : public Component {
  public:
    TrailerTuning tuning;
    Ref<SceneObject> lifter;             // the lifter object, if it has one
    Ref<SceneObject> doubleDeckerLifter; // the double-decker lifter object, if it has one
    Ref<SceneObject> landingLegs;        // down (active) while uncoupled
    std::vector<Ref<WheelCollider>> wheels;

    void SwitchLiftersOff();
    void OnActivated() override;
    void OnDeactivated() override;
    void OnPhysicsStep() override;
};

} // namespace engine
