#include "engine/vehicles/waypoint_autopilot.h"

#include "engine/core/scene_object.h"
#include "engine/vehicles/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kSpeedGain = 0.12f; // stick per km/h off the wanted speed
}

void WaypointAutopilot::OnPhysicsStep() {
    auto* c = GetComponent<VehicleController>();
    if (!c) return;
    c->inputSource = VehicleInputSource::autopilot;
    if (loop && next_ >= waypoints.size()) next_ = 0;
    if (next_ >= waypoints.size()) {
        c->SetAutopilotInput(0.0f, 0.0f, true);
        return;
    }
    const Transform& t = transform();
    glm::vec3 to = waypoints[next_] - t.position();
    to.y = 0.0f;
    if (glm::length(to) < reachRadius) {
        ++next_;
        return;
    }
    // Steer towards the point; backing up, the wheels turn the other way round.
    const glm::vec3 local = glm::inverse(t.rotation()) * to;
    const bool backing = speed < 0.0f;
    float angle = std::atan2(local.x, backing ? -local.z : local.z);
    if (backing) angle = -angle;
    const float maxAngle = std::max(c->tuning.steering.maxAngle, 1.0f);
    const float steer = std::clamp(glm::degrees(angle) / maxAngle, -1.0f, 1.0f);
    const float vertical = std::clamp((speed - c->forwardSpeed()) * kSpeedGain, -1.0f, 1.0f);
    c->SetAutopilotInput(vertical, steer, false);
}

} // namespace engine
