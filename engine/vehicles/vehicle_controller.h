#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/text_codec.h"
#include "engine/vehicles/drivetrain.h"
#include "engine/vehicles/vehicle_tuning.h"

#include <optional>
#include <vector>

namespace engine {

class Rigidbody;
class WheelCollider;

// Who drives a vehicle: the player's controls, an autopilot (SetAutopilotInput), or nobody (it
// stands with its brakes on).
enum class VehicleInputSource { player, autopilot, none };
template <>
struct EnumNames<VehicleInputSource> {
    static constexpr EnumName kValues[] = {{"player", 0}, {"autopilot", 1}, {"none", 2}};
};

// The vehicle controller: engine, automatic gearbox with reverse, brakes, handbrake and steering
// that narrows with speed, on the wheels and rigid body of its object. Pressing back brakes while
// moving forward and reverses once stopped (and the other way round).
class VehicleController : public Component {
  public:
    VehicleTuning tuning;
    VehicleInputSource inputSource = VehicleInputSource::player;
    float maxSpeed = 180.0f; // km/h; the game may lower it (set from the tuning by the builder)
    std::vector<Ref<WheelCollider>> wheels; // in the order of tuning.wheels (set by the builder)

    // Autopilot: `vertical` like the player's stick (forward +1 .. back -1), `steer` -1 left .. +1 right.
    void SetAutopilotInput(float vertical, float steer, bool handbrake = false);

    float currentSpeed() const; // km/h, however it moves
    float forwardSpeed() const; // km/h, negative when rolling backwards
    int currentGear() const { return drivetrain_ ? drivetrain_->gear() : 0; }
    float engineRpm() const { return drivetrain_ ? drivetrain_->rpm() : 0.0f; }
    float steerAngle() const { return steer_; } // degrees, the steered wheels' angle now
    float brakeInput() const { return brake_; } // 0..1 as of the last physics step
    float throttleInput() const { return throttle_; }

    // Puts the vehicle back on its wheels: upright, same heading, 3 units higher, at rest. Rigid
    // bodies riding below it (a coupled trailer) come along the same way.
    void ResetVehicle();

    Rigidbody* body() const;
    void OnStart() override;
    void OnPhysicsStep() override;

  private:
    void readInput(float& vertical, float& steer, bool& handbrake) const;
    void applyAero(Rigidbody& rb) const;

    std::optional<Drivetrain> drivetrain_;
    float autoVertical_ = 0.0f, autoSteer_ = 0.0f;
    bool autoHandbrake_ = false;
    float steer_ = 0.0f;
    float brake_ = 0.0f, throttle_ = 0.0f;
};

} // namespace engine
