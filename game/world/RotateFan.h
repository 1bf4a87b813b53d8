#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class VehicleController;
}

// A fan or wheel-driven part of a vehicle: turns with the vehicle's speed every physics step, so it
// stands still while the vehicle is parked.
class RotateFan : public engine::Component {
  public:
    float Speed = 0.0f; // degrees per physics step per km/h
    bool x = false;
    bool y = false;
    bool z = false;
    engine::Ref<engine::VehicleController> myPlayer; // on its object or the nearest parent that has one

    void OnStart() override;
    void OnPhysicsStep() override;
};
