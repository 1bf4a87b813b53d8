#pragma once

#include "engine/core/component.h"
#include "engine/vehicles/vehicle_controller.h"
#include "engine/vehicles/vehicle_tuning.h"

namespace engine {

// The flight controller of the drone package, flying the helicopter on its object's rigid body.
// Four inputs, each -1..1: sideways (strafe), forward (drive), yaw (turn) and vertical (lift). With
// no input it hovers: it holds its height and brakes to a stop, level. Moving, it tilts into the
// motion. While disabled, it does nothing (the body falls or, kinematic, stays).
class DroneController : public Component {
  public:
    HelicopterTuning tuning;
    VehicleInputSource inputSource = VehicleInputSource::player;
    // Inputs set from outside (the on-screen joysticks); the player's keys add to them.
    float strafeInput = 0.0f, driveInput = 0.0f, yawInput = 0.0f, liftInput = 0.0f;
    // The flying sound plays while this is on and the rotors turn (the audio reads both).
    bool flyingSound = true;

    void SetStrafe(float value);
    void SetDrive(float value);
    void SetYaw(float value);
    void SetLift(float value);
    void EnableFlyingSound(bool on) { flyingSound = on; }

    float rotorSpeed() const { return rotor_; } // 0 still .. 1 flying
    float holdHeight() const { return holdY_; } // the height it keeps with no vertical input
    bool flyingSoundPlaying() const { return flyingSound && rotor_ > 0.05f; }

    void OnActivated() override;
    void OnPhysicsStep() override;

  private:
    bool holding_ = false;
    float holdY_ = 0.0f;
    float rotor_ = 0.0f;
};

} // namespace engine
