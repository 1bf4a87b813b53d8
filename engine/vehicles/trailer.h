#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vehicles/vehicle_tuning.h"

#include <vector>

namespace engine {

class WheelCollider;

// The trailer component of the vehicle controller package: enabled while the trailer is coupled.
// While enabled its wheels brake with the truck it is jointed to; while disabled and coupled to
// nothing, they hold it in place. Its lifters can be switched off.
class Trailer : public Component {
  public:
    TrailerTuning tuning;
    Ref<SceneObject> lifter;             // the lifter object, if it has one
    Ref<SceneObject> doubleDeckerLifter; // the double-decker lifter object, if it has one
    std::vector<Ref<WheelCollider>> wheels;

    void SwitchLiftersOff();
    void OnPhysicsStep() override;
};

} // namespace engine
