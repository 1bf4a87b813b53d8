#pragma once

#include "engine/core/component.h"

namespace engine {

class VehicleController;

// Keeps a two-wheeled vehicle up: it leans into turns as far as speed and steering call for, and
// stands straight when slow. It reports the speed and gear of the vehicle controller beside it.
class MotorcyclePhysics : public Component {
  public:
    float maxLean = 38.0f;      // degrees in a full turn at speed
    float leanSharpness = 8.0f; // 1/s

    float speed() const;                 // km/h, however it moves
    int currentGear() const;             // negative in reverse
    float lean() const { return lean_; } // degrees now, positive to the right

    void OnPhysicsStep() override;

  private:
    VehicleController* controller() const;
    float lean_ = 0.0f;
};

} // namespace engine
