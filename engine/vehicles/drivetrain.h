#pragma once

#include "engine/vehicles/vehicle_tuning.h"

namespace engine {

// Engine and automatic gearbox: from how fast the driven wheels turn and how far the pedal is
// down to the torque they get. Gear 1.. forward, -1 reverse, 0 neutral.
class Drivetrain {
  public:
    explicit Drivetrain(const VehicleTuning& tuning) : tuning_(&tuning) {}

    // `wheelRpm` is the driven wheels' mean speed (positive rolling forward); `throttle` 0..1;
    // `direction` +1 to drive forward, -1 to reverse (gear changes happen only at a standstill,
    // the controller decides when). Returns the torque for all driven wheels together, signed.
    float Update(float dt, float wheelRpm, float throttle, int direction);

    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    bool shifting() const { return shiftLeft_ > 0.0f; }
    float TorqueAt(float rpm) const; // the engine's torque curve, newton-metres

  private:
    float ratio() const;

    const VehicleTuning* tuning_;
    int gear_ = 0;
    float rpm_ = 0.0f;
    float shiftLeft_ = 0.0f;
};

} // namespace engine
