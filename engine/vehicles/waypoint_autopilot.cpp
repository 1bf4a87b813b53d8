#include "engine/vehicles/waypoint_autopilot.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kSpeedGain = 0.12f; // stick per km/h off the wanted speed
constexpr float kKmh = 3.6f;        // km/h in a metre per second

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
float turnDegrees(glm::vec2 a, glm::vec2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-3f || lb < 1e-3f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}
} // namespace

// Within the radius; a person also lets a point on the way go once it is abreast, rather than
// circling back to it.
bool WaypointAutopilot::passed(const glm::vec3& local, float distance) const {
    if (distance < reachRadius) return true;
    const bool onTheWay = pace == AutopilotPace::human && next_ + 1 < waypoints.size();
    const float ahead = speed < 0.0f ? -local.z : local.z;
    return onTheWay && ahead < 0.0f && distance < 2.0f * reachRadius;
}

// The speed to drive at now, km/h: the set speed, or for a person what lets them slow down in time
// for the turn at the next point (or stop at the last one).
float WaypointAutopilot::wantedSpeed(float distance) const {
    const float cruise = std::abs(speed);
    if (pace == AutopilotPace::exact) return cruise;
    float atPoint = 0.0f; // the last point: stop there
    if (next_ + 1 < waypoints.size() || loop) {
        const glm::vec3 after = waypoints[(next_ + 1) % waypoints.size()];
        const float turn =
            turnDegrees(flat(waypoints[next_] - transform().position()), flat(after - waypoints[next_]));
        const float sharp = std::clamp((turn - 15.0f) / 75.0f, 0.0f, 1.0f);
        atPoint = cruise + (std::min(human.turnSpeed, cruise) - cruise) * sharp;
    }
    // Slowing down to stop at the last point's edge, to pass the others at the turn's speed.
    const float room = atPoint > 0.0f ? distance : std::max(0.0f, distance - reachRadius);
    const float metresPerSecond = atPoint / kKmh;
    const float inTime = std::sqrt(metresPerSecond * metresPerSecond + 2.0f * human.slowing * room) * kKmh;
    return std::clamp(inTime, std::min(3.0f, cruise), cruise);
}

// Metres sideways off the line to the next point, in the vehicle's frame: a person drifts on the
// open road, not when closing in on a point, backing up or making for the last point.
float WaypointAutopilot::wanderAt(float distance) const {
    if (pace == AutopilotPace::exact || speed < 0.0f || next_ + 1 >= waypoints.size()) return 0.0f;
    const float share = std::clamp((distance - 10.0f) / 20.0f, 0.0f, 1.0f);
    return share * human.wander * std::sin(6.2831853f * clock_ / human.wanderPeriod);
}

void WaypointAutopilot::OnPhysicsStep() {
    auto* c = GetComponent<VehicleController>();
    if (!c) return;
    const float dt = world().time().fixedDeltaTime;
    clock_ += dt;
    c->inputSource = VehicleInputSource::autopilot;
    if (loop && next_ >= waypoints.size()) next_ = 0;
    if (next_ >= waypoints.size()) {
        c->SetAutopilotInput(0.0f, 0.0f, true);
        return;
    }
    const Transform& t = transform();
    glm::vec3 to = waypoints[next_] - t.position();
    to.y = 0.0f;
    glm::vec3 local = glm::inverse(t.rotation()) * to;
    const float distance = glm::length(to);
    if (passed(local, distance)) {
        ++next_;
        return;
    }
    local.x += wanderAt(distance);
    // Steer towards the point; backing up, the wheels turn the other way round.
    const bool backing = speed < 0.0f;
    float angle = std::atan2(local.x, backing ? -local.z : local.z);
    if (backing) angle = -angle;
    // A person steers for where the vehicle will point once their hands have acted.
    if (pace == AutopilotPace::human && !backing)
        if (Rigidbody* body = c->body()) angle -= body->angularVelocity().y * human.reactionTime;
    const float maxAngle = std::max(c->tuning.steering.maxAngle, 1.0f);
    // A person turns the wheel more gently than the angle asks, and lets the turn build.
    const float gain = pace == AutopilotPace::human ? 0.5f : 1.0f;
    const float steer = std::clamp(gain * glm::degrees(angle) / maxAngle, -1.0f, 1.0f);
    const float wanted = std::copysign(wantedSpeed(distance), speed);
    const float vertical = std::clamp((wanted - c->forwardSpeed()) * kSpeedGain, -1.0f, 1.0f);
    if (pace == AutopilotPace::exact) {
        c->SetAutopilotInput(vertical, steer, false);
        return;
    }
    hands_.reactionTime = human.reactionTime;
    hands_.rates = {human.steerRate, 4.0f, 0.0f, 0.0f};
    const auto& held = hands_.Step({steer, vertical, 0.0f, 0.0f}, dt);
    c->SetAutopilotInput(held[1], held[0], false);
}

} // namespace engine
