#include "engine/vehicles/drone_controller.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kDeadZone = 0.05f;
constexpr float kCentredBraking = 3.0f; // of the tilt's acceleration, stopping with the stick let go
constexpr float kHoldGain = 1.2f;       // 1/s: climb speed per metre below the held height
constexpr float kAttitudeGain = 6.0f;   // 1/s: how fast it levels out or tilts
constexpr float kRotorSpinUp = 0.8f;    // 1/s
constexpr float kSettledClimb = 0.3f;   // m/s: slower than this the height is held

float clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

} // namespace

void DroneController::SetStrafe(float value) { strafeInput = clamp1(value); }
void DroneController::SetDrive(float value) { driveInput = clamp1(value); }
void DroneController::SetYaw(float value) { yawInput = clamp1(value); }
void DroneController::SetLift(float value) { liftInput = clamp1(value); }

void DroneController::OnActivated() { holding_ = false; }

void DroneController::OnPhysicsStep() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !rb->isLive() || rb->isKinematic) return;
    const float dt = world().time().fixedDeltaTime;
    float strafe = strafeInput, drive = driveInput, yaw = yawInput, lift = liftInput;
    if (inputSource == VehicleInputSource::player) {
        strafe = clamp1(strafe + Input::GetAxis("Horizontal"));
        drive = clamp1(drive + Input::GetAxis("Vertical"));
        yaw = clamp1(yaw + Input::GetAxis("Yaw"));
        lift = clamp1(lift + Input::GetAxis("Lift"));
    } else if (inputSource == VehicleInputSource::none) {
        strafe = drive = yaw = lift = 0.0f;
    }
    const Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec3 v = rb->velocity();
    rotor_ = std::min(1.0f, rotor_ + kRotorSpinUp * dt);

    // Height: climb or sink as asked; let go, it stops climbing and then holds the height it stopped at.
    float wantVy = 0.0f;
    if (std::abs(lift) > kDeadZone) {
        wantVy = lift * tuning.maxClimbSpeed;
        holding_ = false;
    } else if (!holding_) {
        holdY_ = position.y;
        holding_ = std::abs(v.y) < kSettledClimb;
    } else {
        wantVy = std::clamp((holdY_ - position.y) * kHoldGain, -tuning.maxClimbSpeed, tuning.maxClimbSpeed);
    }
    const float ay = std::clamp((wantVy - v.y) * tuning.response * 2.0f, -0.8f * kGravity, kGravity);

    // Across the ground: reach the speed the stick asks for, no faster than the tilt allows.
    glm::vec3 f = t.forward();
    f.y = 0.0f;
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
    const glm::vec3 right{f.z, 0.0f, -f.x};
    const glm::vec3 wantV = (right * strafe + f * drive) * tuning.maxSpeed;
    glm::vec3 ah = (wantV - glm::vec3(v.x, 0.0f, v.z)) * tuning.response;
    const float maxTiltAh = kGravity * std::tan(glm::radians(tuning.maxTilt));
    // With the stick let go it brakes harder than it may speed up, so it does not drift on and on.
    const bool stickCentred = std::abs(strafe) < kDeadZone && std::abs(drive) < kDeadZone;
    const float maxAh = maxTiltAh * (stickCentred ? kCentredBraking : 1.0f);
    if (glm::length(ah) > maxAh) ah = glm::normalize(ah) * maxAh;
    rb->AddForce((ah + glm::vec3(0.0f, kGravity + ay, 0.0f)) * rb->mass);

    // Attitude: lean into the acceleration (no further than the tilt limit), nose along the heading,
    // turning at the yaw rate.
    const float heading = std::atan2(f.x, f.z);
    const glm::quat level = glm::angleAxis(heading, glm::vec3(0, 1, 0));
    const glm::vec3 lean = glm::length(ah) > maxTiltAh ? glm::normalize(ah) * maxTiltAh : ah;
    const float pitch = std::atan(glm::dot(lean, f) / kGravity);
    const float roll = std::atan(glm::dot(lean, right) / kGravity);
    const glm::quat want =
        level * glm::angleAxis(pitch, glm::vec3(1, 0, 0)) * glm::angleAxis(-roll, glm::vec3(0, 0, 1));
    glm::quat error = want * glm::inverse(t.rotation());
    if (error.w < 0) error = -error;
    // From the vector part, not from acos(w): a w rounded just below 1 with a vector part of zero
    // would give an angle with no axis (and a NaN spin that froze the helicopter).
    const glm::vec3 half{error.x, error.y, error.z};
    const float sine = glm::length(half);
    const float angle = 2.0f * std::atan2(sine, error.w);
    const glm::vec3 axis = sine > 1e-7f ? half / sine : glm::vec3(0.0f);
    rb->setAngularVelocity(axis * angle * kAttitudeGain +
                           glm::vec3(0.0f, yaw * glm::radians(tuning.yawRate), 0.0f));
}

namespace {
const auto registered = Reflect<DroneController>("DroneController")
                            .Field("inputSource", &DroneController::inputSource)
                            .Field("flyingSound", &DroneController::flyingSound)
                            .Op("SetStrafe", &DroneController::SetStrafe)
                            .Op("SetDrive", &DroneController::SetDrive)
                            .Op("SetYaw", &DroneController::SetYaw)
                            .Op("SetLift", &DroneController::SetLift)
                            .Op("EnableFlyingSound", &DroneController::EnableFlyingSound);
}

} // namespace engine
