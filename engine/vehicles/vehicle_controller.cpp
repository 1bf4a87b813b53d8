#include "engine/vehicles/vehicle_controller.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/settings/settings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kKmh = 3.6f;
constexpr float kStoppedKmh = 2.0f;     // below this a press the other way changes direction
constexpr float kHoldBrake = 1.0f;      // of full brake, holding a vehicle that stands still
constexpr float kRollingHold = 0.35f;   // of full brake, slowing a vehicle nobody drives
constexpr float kEngineBraking = 0.08f; // of full brake, when coasting: engine and rolling resistance
constexpr float kResetLift = 3.0f;

// The brakes bite early in the pedal's travel: a short tap of a key, whose axis is still ramping up,
// already slows the vehicle well; the last part of the travel adds the rest.
float brakeBite(float pedal) { return std::sqrt(std::clamp(pedal, 0.0f, 1.0f)); }

float approach(float current, float target, float maxStep) {
    return current + std::clamp(target - current, -maxStep, maxStep);
}

// The heading of a rotation with pitch and roll taken out.
glm::quat upright(glm::quat rotation) {
    glm::vec3 f = rotation * glm::vec3(0, 0, 1);
    f.y = 0.0f;
    if (glm::length(f) < 1e-4f) {
        // Nose straight up or down: the heading is where its belly or back faces.
        f = rotation * glm::vec3(0, 1, 0);
        f.y = 0.0f;
        if (glm::length(f) < 1e-4f) f = {0, 0, 1};
    }
    f = glm::normalize(f);
    return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
}

} // namespace

Rigidbody* VehicleController::body() const { return GetComponent<Rigidbody>(); }

void VehicleController::SetAutopilotInput(float vertical, float steer, bool handbrake) {
    autoVertical_ = std::clamp(vertical, -1.0f, 1.0f);
    autoSteer_ = std::clamp(steer, -1.0f, 1.0f);
    autoHandbrake_ = handbrake;
}

float VehicleController::currentSpeed() const {
    const Rigidbody* rb = body();
    return rb ? rb->speed() * kKmh : 0.0f;
}

float VehicleController::forwardSpeed() const {
    const Rigidbody* rb = body();
    return rb ? glm::dot(rb->velocity(), transform().forward()) * kKmh : 0.0f;
}

void VehicleController::OnStart() {
    if (!drivetrain_) drivetrain_.emplace(tuning);
}

void VehicleController::readInput(float& vertical, float& steer, bool& handbrake) const {
    switch (inputSource) {
    case VehicleInputSource::player:
        vertical = Input::GetAxis("Vertical");
        steer =
            std::clamp(Input::GetAxis("Horizontal") * Settings::current().steeringSensitivity, -1.0f, 1.0f);
        handbrake = Input::GetButton("Handbrake");
        break;
    case VehicleInputSource::autopilot:
        vertical = autoVertical_;
        steer = autoSteer_;
        handbrake = autoHandbrake_;
        break;
    case VehicleInputSource::none:
        vertical = steer = 0.0f;
        handbrake = false;
        break;
    }
}

void VehicleController::applyAero(Rigidbody& rb) const {
    const glm::vec3 v = rb.velocity();
    const float speed = glm::length(v);
    if (speed < 1.0f) return; // nothing worth a force, and a parked vehicle may fall asleep
    rb.AddForce(-v * speed * tuning.drag);
    rb.AddForce(-transform().up() * speed * speed * tuning.downforce);
}

void VehicleController::OnPhysicsStep() {
    Rigidbody* rb = body();
    if (!rb || !rb->isLive() || rb->isKinematic) return;
    if (!drivetrain_) drivetrain_.emplace(tuning);
    const float dt = world().time().fixedDeltaTime;
    float vertical = 0, steerInput = 0;
    bool handbrake = false;
    readInput(vertical, steerInput, handbrake);

    // Pedals: the stick pushed against the motion brakes; at a standstill it changes direction.
    const float forward = forwardSpeed();
    int direction = 0;
    throttle_ = brake_ = 0.0f;
    const int gear = drivetrain_->gear();
    if (vertical > 0.01f && gear < 0 && forward < -kStoppedKmh) {
        brake_ = brakeBite(vertical);
    } else if (vertical > 0.01f) {
        direction = 1;
        throttle_ = vertical;
    } else if (vertical < -0.01f && gear >= 0 && forward > kStoppedKmh) {
        brake_ = brakeBite(-vertical);
    } else if (vertical < -0.01f) {
        direction = -1;
        throttle_ = -vertical;
    }
    const bool idle = throttle_ == 0.0f && brake_ == 0.0f;
    const bool parked = inputSource == VehicleInputSource::none || (idle && std::abs(forward) < kStoppedKmh);

    // Torque, held back near the top speed of the gear's direction.
    float wheelRpm = 0.0f;
    int driven = 0;
    for (std::size_t i = 0; i < wheels.size() && i < tuning.wheels.size(); ++i)
        if (WheelCollider* w = wheels[i].get(); w && tuning.wheels[i].drive) {
            wheelRpm += w->rpm();
            ++driven;
        }
    if (driven) wheelRpm /= float(driven);
    float torque = drivetrain_->Update(dt, wheelRpm, throttle_, direction);
    const float limit =
        drivetrain_->gear() < 0 ? tuning.maxReverseSpeed : std::min(maxSpeed, tuning.maxSpeed);
    const float headroom = std::clamp((limit - std::abs(forward)) / 4.0f, 0.0f, 1.0f);
    torque *= headroom;

    // Steering narrows with speed and turns at a limited rate.
    const float speedShare = std::clamp(std::abs(forward) / tuning.steering.highSpeed, 0.0f, 1.0f);
    const float maxAngle =
        tuning.steering.maxAngle + (tuning.steering.highSpeedAngle - tuning.steering.maxAngle) * speedShare;
    steer_ = approach(steer_, std::clamp(steerInput, -1.0f, 1.0f) * maxAngle, tuning.steering.rate * dt);

    float brake = brake_;
    if (parked)
        brake = std::max(brake, std::abs(forward) < 0.5f ? kHoldBrake : kRollingHold);
    else if (idle)
        brake = std::max(brake, kEngineBraking);
    for (std::size_t i = 0; i < wheels.size() && i < tuning.wheels.size(); ++i) {
        WheelCollider* w = wheels[i].get();
        if (!w) continue;
        const WheelTuning& role = tuning.wheels[i];
        w->motorTorque = role.drive && driven ? torque / float(driven) : 0.0f;
        w->brakeTorque =
            brake * tuning.brakeTorque + (handbrake && role.handbrake ? tuning.handbrakeTorque : 0.0f);
        w->steerAngle = role.steer ? steer_ : 0.0f;
    }
    applyAero(*rb);
}

void VehicleController::ResetVehicle() {
    Transform& t = transform();
    const glm::quat heading = upright(t.rotation());
    t.setPositionAndRotation(t.position() + glm::vec3(0, kResetLift, 0), heading);
    const auto bodies = sceneObject().GetComponentsInChildren<Rigidbody>();
    for (Rigidbody* rb : bodies) {
        if (&rb->sceneObject() != &sceneObject()) {
            Transform& rt = rb->transform();
            rt.setRotation(upright(rt.rotation()));
        }
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
    steer_ = 0.0f;
}

namespace {
const auto registered = Reflect<VehicleController>("VehicleController")
                            .Field("inputSource", &VehicleController::inputSource)
                            .Field("maxSpeed", &VehicleController::maxSpeed)
                            .Op("ResetVehicle", &VehicleController::ResetVehicle)
                            .Op("CurrentSpeed", &VehicleController::currentSpeed)
                            .Op("CurrentGear", &VehicleController::currentGear);
}

} // namespace engine
