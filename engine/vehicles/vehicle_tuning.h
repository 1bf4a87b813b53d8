#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Tuning values of the vehicles, as read from content/vehicles.json. Units: metres, kilograms,
// seconds, newton-metres, degrees and km/h as each field says. Positions are in the vehicle's own
// space: X right, Y up, Z forward, origin on the ground under the middle of the vehicle (for a
// trailer: at its kingpin).

struct BoxTuning {
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
};

struct WheelTuning {
    glm::vec3 position{0.0f}; // wheel centre with the spring at rest length
    float radius = 0.35f;
    float width = 0.25f;
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
};

struct SuspensionTuning {
    float distance = 0.2f;   // spring travel, metres
    float stiffness = 30.0f; // per kilogram of vehicle, 1/s^2
    float compressionDamping = 2.4f;
    float relaxationDamping = 3.2f;
    float rollInfluence = 0.1f; // 0 stays flat in turns .. 1 leans fully
};

struct EngineTuning {
    std::vector<glm::vec2> torqueCurve; // (rpm, newton-metres), rpm rising
    float idleRpm = 800.0f;
    float maxRpm = 6000.0f;
};

struct GearboxTuning {
    std::vector<float> ratios; // forward gears, first to top
    float reverse = 3.0f;      // reverse gear ratio
    float finalDrive = 3.5f;
    float shiftUpRpm = 5000.0f;
    float shiftDownRpm = 2000.0f;
    float shiftTime = 0.3f; // seconds without drive while shifting
};

struct SteeringTuning {
    float maxAngle = 35.0f;      // degrees at a standstill
    float highSpeedAngle = 8.0f; // degrees at `highSpeed` and above
    float highSpeed = 120.0f;    // km/h
    float rate = 140.0f;         // degrees per second the wheels turn
};

enum class VehicleKind { car, truck, motorcycle };

// A vehicle the player drives: a car, a limousine, a truck or a motorcycle.
struct VehicleTuning {
    std::string name;
    VehicleKind kind = VehicleKind::car;
    float mass = 1200.0f;
    glm::vec3 centerOfMass{0.0f, 0.4f, 0.0f};
    std::vector<BoxTuning> body;
    std::vector<WheelTuning> wheels;
    SuspensionTuning suspension;
    float grip = 1.6f; // tyre friction: how much of the load the tyres turn into force
    EngineTuning engine;
    GearboxTuning gearbox;
    float brakeTorque = 2500.0f;     // newton-metres per wheel at full brake
    float handbrakeTorque = 4000.0f; // newton-metres per handbrake wheel
    SteeringTuning steering;
    float maxSpeed = 180.0f;       // km/h
    float maxReverseSpeed = 30.0f; // km/h
    float drag = 0.35f;            // aerodynamic drag, newtons per (m/s)^2
    float downforce = 0.5f;        // newtons per (m/s)^2
    glm::vec3 hitch{0.0f};         // trucks: where the trailer coupling sits
    float maxLean = 0.0f;          // motorcycles: degrees of lean in a full turn
};

struct DeckTuning {
    float height = 0.0f; // metres above the kingpin
    float front = -2.0f; // where the deck begins, metres behind the kingpin (negative z)
    int slots = 0;       // cars it carries, one behind the other
    float slotLength = 5.0f;
};

// A trailer: its origin is the kingpin that couples to the truck's hitch.
struct TrailerTuning {
    std::string name;
    float mass = 6000.0f;
    glm::vec3 centerOfMass{0.0f};
    std::vector<BoxTuning> body;
    std::vector<WheelTuning> wheels;
    SuspensionTuning suspension;
    float grip = 1.6f;
    float brakeTorque = 3000.0f; // newton-metres per wheel when the truck brakes
    float yawLimit =
        60.0f; // degrees either way the trailer may swing at the hitch: short of folding into the cab
    float pitchLimit = 15.0f;
    float rollLimit = 6.0f;
    bool lifter = false;
    bool doubleDeckerLifter = false;
    std::vector<DeckTuning> decks;
};

// The flyable helicopter.
struct HelicopterTuning {
    std::string name;
    float mass = 2000.0f;
    std::vector<BoxTuning> body;
    float maxClimbSpeed = 6.0f; // m/s
    float maxSpeed = 30.0f;     // m/s
    float yawRate = 70.0f;      // degrees per second
    float maxTilt = 22.0f;      // degrees
    float response = 2.5f;      // 1/s: how fast it reaches the speed asked for
};

// An AI car of the traffic.
struct TrafficCarTuning {
    std::string name;
    float mass = 1300.0f;
    glm::vec3 size{1.8f, 1.5f, 4.3f};
    float cruiseSpeed = 40.0f; // km/h
    float acceleration = 2.5f; // m/s^2
    float braking = 6.0f;      // m/s^2
    float safeGap = 3.0f;      // metres kept to what is ahead when stopped
    float headway = 1.2f;      // seconds kept to what is ahead when moving
};

struct PedestrianTuning {
    std::string name;
    float mass = 70.0f;
    float radius = 0.3f;
    float height = 1.8f;
    float walkSpeed = 1.3f; // m/s
};

} // namespace engine
