#include "engine/vehicles/waypoint_autopilot.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kSpeedGain = 0.12f;     // stick per km/h off the wanted speed
constexpr float kKmh = 3.6f;            // km/h in a metre per second
constexpr float kOnTheMark = 1.0f;      // metres: how close a person stops to the last point
constexpr float kLookAhead = 10.0f;     // metres down the line a person steers for
constexpr float kHumanSteerGain = 0.5f; // a person turns the wheel more gently than a small angle asks
constexpr float kTurnLock = 0.85f;      // the share of full lock left at a turn's speed
constexpr float kHoldTheTurn = 25.0f;   // degrees off the new leg a person still holds the wheel over
constexpr float kWaitBelow = 2.0f;      // km/h: wanting and going slower than this, a person waits
constexpr float kAtOnce = 1000.0f;      // a control's rate that is no limit
constexpr float kLookAheadInto = 4.0f;  // metres, the closest they look into a bay
constexpr float kMissedBy = 3.0f;       // reach radii beside the last point a person stops and sees

constexpr float kFootSeconds = 1.2f; // how soon a person feathering the throttle means to reach a speed
constexpr float kGravity = 9.81f;
constexpr float kWheelspin = 1.2f; // pull beyond the tyres' grip that spins the wheels

// The pedal a person gives for a gap in speed (km/h). On a vehicle that can spin its wheels (a
// motorcycle) a throttle a reaction time late overshoots any speed they meant, so they feather it,
// meaning to close the gap over a second or so; elsewhere they press in proportion to the gap.
float footFor(float gap, const VehicleTuning& tuning) {
    float torque = 0.0f, radius = 0.35f;
    for (const glm::vec2& point : tuning.engine.torqueCurve)
        torque = std::max(torque, point.y);
    for (const WheelTuning& wheel : tuning.wheels)
        if (wheel.drive) radius = wheel.radius;
    const float firstGear = tuning.gearbox.ratios.empty() ? 1.0f : tuning.gearbox.ratios.front();
    const float pull = torque * firstGear * tuning.gearbox.finalDrive / radius / std::max(tuning.mass, 1.0f);
    const float grip = tuning.grip * kGravity;
    const float pedal = pull > kWheelspin * grip ? gap / kKmh / kFootSeconds / grip : gap * kSpeedGain;
    return std::clamp(pedal, -1.0f, 1.0f);
}

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
// Degrees from heading `a` round to heading `b`, positive to the right (as a positive steer turns).
float signedDegrees(glm::vec2 a, glm::vec2 b) {
    return glm::degrees(std::atan2(a.y * b.x - a.x * b.y, glm::dot(a, b)));
}
float turnDegrees(glm::vec2 a, glm::vec2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-3f || lb < 1e-3f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}
} // namespace

// Within the radius. A person lets a point on the way go once it is abreast rather than circling
// back to it, and stops on the last one: it counts within a metre, once abreast within the radius,
// or once past the end of the line into it (a bay missed to one side: they stop and see).
bool WaypointAutopilot::passed(const glm::vec3& local, float distance) const {
    const float ahead = speed < 0.0f ? -local.z : local.z;
    if (pace == AutopilotPace::exact) return distance < reachRadius;
    if (isLast())
        return distance < std::min(reachRadius, kOnTheMark) || (ahead < 0.0f && distance < reachRadius) ||
               (pastTheEnd() && distance < kMissedBy * reachRadius);
    return distance < std::max(reachRadius, turnInDistance()) ||
           (ahead < 0.0f && distance < 2.0f * reachRadius);
}

// How far before a corner a person starts to turn so that the vehicle's turning circle ends on the
// next leg rather than beyond it: the circle's tangent for the corner's angle, plus the way covered
// while their hands act.
float WaypointAutopilot::turnInDistance() const {
    const auto* c = GetComponent<VehicleController>();
    if (!c || c->tuning.wheels.empty()) return 0.0f;
    float front = -1e9f, rear = 1e9f;
    for (const WheelTuning& wheel : c->tuning.wheels) {
        front = std::max(front, wheel.position.z);
        rear = std::min(rear, wheel.position.z);
    }
    const float lock = glm::radians(std::clamp(c->tuning.steering.maxAngle * kTurnLock, 5.0f, 60.0f));
    const float radius = (front - rear) / std::tan(lock);
    const glm::vec3 corner = waypoints[next_];
    const glm::vec3 before = next_ > 0 ? waypoints[next_ - 1] : transform().position();
    const glm::vec3 after = waypoints[(next_ + 1) % waypoints.size()];
    const float turn =
        glm::radians(std::min(turnDegrees(flat(corner - before), flat(after - corner)), 120.0f));
    const float speed = std::max(c->forwardSpeed(), 0.0f) / kKmh;
    return radius * std::tan(turn * 0.5f) + speed * human.reactionTime;
}

bool WaypointAutopilot::pastTheEnd() const {
    if (next_ == 0 || next_ >= waypoints.size()) return false;
    const glm::vec2 leg = flat(waypoints[next_] - waypoints[next_ - 1]);
    const float length = glm::length(leg);
    return length > 1e-3f &&
           glm::dot(flat(transform().position() - waypoints[next_ - 1]), leg / length) > length;
}

bool WaypointAutopilot::isLast() const { return next_ + 1 >= waypoints.size() && !loop; }

// The speed to drive at now, km/h: the set speed, or for a person what lets them slow down in time
// for the turn at the next point (or stop at the last one).
float WaypointAutopilot::wantedSpeed(float distance) const {
    const float cruise = std::abs(speed);
    if (pace == AutopilotPace::exact) return cruise;
    // The speed for a turn of `degrees`: the cruise straight on, the turn's speed at a right angle.
    auto forTurn = [&](float degrees) {
        const float sharp = std::clamp((degrees - 15.0f) / 75.0f, 0.0f, 1.0f);
        return cruise + (std::min(human.turnSpeed, cruise) - cruise) * sharp;
    };
    const glm::vec3 at = transform().position();
    float atPoint = 0.0f; // the last point: stop on it
    if (!isLast()) {
        const glm::vec3 after = waypoints[(next_ + 1) % waypoints.size()];
        atPoint = forTurn(turnDegrees(flat(waypoints[next_] - at), flat(after - waypoints[next_])));
    }
    // Slowing down to stop on the last point, and to be at the turn's speed where the turn starts
    // (where a point counts as passed); a turn under way is finished at its speed.
    const float room =
        atPoint > 0.0f ? std::max(0.0f, distance - std::max(reachRadius, turnInDistance())) : distance;
    const float metresPerSecond = atPoint / kKmh;
    const float inTime = std::sqrt(metresPerSecond * metresPerSecond + 2.0f * human.slowing * room) * kKmh;
    const float turning = forTurn(turnDegrees(flat(transform().forward()), flat(waypoints[next_] - at)));
    return std::clamp(std::min(inTime, turning), std::min(3.0f, cruise), cruise);
}

// Metres sideways off the line to the next point, in the vehicle's frame: a person drifts on the
// open road, not when closing in on a point, backing up or making for the last point.
float WaypointAutopilot::wanderAt(float distance) const {
    if (pace == AutopilotPace::exact || speed < 0.0f || isLast()) return 0.0f;
    const float share = std::clamp((distance - 10.0f) / 20.0f, 0.0f, 1.0f);
    return share * human.wander * std::sin(6.2831853f * clock_ / human.wanderPeriod);
}

// The speed (km/h) at which a person could still stop short of the traffic or the person ahead in
// their way, keeping their gap; no slower than what is ahead moves away at.
float WaypointAutopilot::behindWhatIsAhead(float wanted) const {
    const auto* c = GetComponent<VehicleController>();
    float front = 0.0f, halfWidth = 0.5f, height = 10.0f; // looking out at the chassis' height
    for (const BoxTuning& box : c->tuning.body) {
        front = std::max(front, box.center.z + box.size.z * 0.5f);
        halfWidth = std::max(halfWidth, std::abs(box.center.x) + box.size.x * 0.5f);
        height = std::min(height, box.center.y);
    }
    if (c->tuning.body.empty()) height = 0.8f;
    const Transform& t = transform();
    glm::vec3 ahead = t.forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-3f) return wanted;
    ahead = glm::normalize(ahead);
    const float v = std::max(c->forwardSpeed(), 0.0f) / kKmh;
    const float reach = v * human.reactionTime + v * v / (2.0f * human.braking) + human.gap + 4.0f;
    const float radius = halfWidth + 0.2f;
    const glm::vec3 origin = t.position() + t.up() * height + ahead * (front + radius + 0.05f);
    RaycastHit hit;
    if (!PhysicsOf(world()).SphereCast(origin, ahead, radius, hit, reach,
                                       LayerBit(kLayerTraffic) | LayerBit(kLayerPedestrian)))
        return wanted;
    const float away = hit.rigidbody ? std::max(glm::dot(hit.rigidbody->velocity(), ahead), 0.0f) : 0.0f;
    const float room = std::max(hit.distance - human.gap, 0.0f);
    return std::min(wanted, (away + std::sqrt(2.0f * human.braking * room)) * kKmh);
}

// A person keeps to the line from one point to the next, looking a few metres down it, rather than
// aiming at a far point from wherever a wide turn left them. Into the last point (a bay) they look
// along its line past the end, closer in as they near it, so they arrive on the line and straight
// rather than turning at the mark from beside it.
glm::vec3 WaypointAutopilot::lineAhead(glm::vec3 from, glm::vec3 to) const {
    const glm::vec2 leg = flat(to - from);
    const float length = glm::length(leg);
    if (length < 1e-3f) return to;
    const glm::vec2 along = leg / length;
    const float reached = glm::dot(flat(transform().position() - from), along);
    const float ahead = isLast() ? std::clamp(length - reached, kLookAheadInto, kLookAhead) : kLookAhead;
    const float end = isLast() ? reached + ahead : length;
    const glm::vec2 aim = flat(from) + along * std::clamp(reached + ahead, 0.0f, end);
    return {aim.x, to.y, aim.y};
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
    const bool backing = speed < 0.0f;
    if (pace == AutopilotPace::human && !backing && next_ > 0) {
        glm::vec3 aim = lineAhead(waypoints[next_ - 1], waypoints[next_]) - t.position();
        aim.y = 0.0f;
        local = glm::inverse(t.rotation()) * aim;
    }
    local.x += wanderAt(distance);
    // Steer towards the point. Backing up, the wheels turned to a side swing the tail to that side,
    // so a point behind on the right is steered for to the right as well.
    float angle = std::atan2(local.x, backing ? -local.z : local.z);
    // A person steers for where the vehicle will point once their hands have acted.
    if (pace == AutopilotPace::human && !backing)
        if (Rigidbody* body = c->body()) angle -= body->angularVelocity().y * human.reactionTime;
    const float maxAngle = std::max(c->tuning.steering.maxAngle, 1.0f);
    // A person lets a small correction build, and turns the wheel all the way for a corner.
    const float corner = std::clamp((std::abs(glm::degrees(angle)) - 20.0f) / 25.0f, 0.0f, 1.0f);
    const float gain =
        pace == AutopilotPace::human ? kHumanSteerGain + (1.0f - kHumanSteerGain) * corner : 1.0f;
    float steer = std::clamp(gain * glm::degrees(angle) / maxAngle, -1.0f, 1.0f);
    // Round a corner a person holds the wheel over until the vehicle points along the new leg.
    if (pace == AutopilotPace::human && !backing && next_ > 0) {
        const float off = signedDegrees(flat(t.forward()), flat(waypoints[next_] - waypoints[next_ - 1]));
        if (std::abs(off) > kHoldTheTurn) steer = off > 0.0f ? 1.0f : -1.0f;
    }
    const float wanted = std::copysign(wantedSpeed(distance), speed);
    if (pace == AutopilotPace::exact) {
        c->SetAutopilotInput(std::clamp((wanted - c->forwardSpeed()) * kSpeedGain, -1.0f, 1.0f), steer,
                             false);
        return;
    }
    const float careful = backing ? wanted : behindWhatIsAhead(wanted);
    // Waiting behind something, a person holds the car on the brake rather than reversing.
    const bool wait = !backing && careful < kWaitBelow && std::abs(c->forwardSpeed()) < kWaitBelow;
    const float vertical = wait ? 0.0f : footFor(careful - c->forwardSpeed(), c->tuning);
    hands_.reactionTime = human.reactionTime;
    hands_.rates = {human.steerRate, 4.0f, kAtOnce, 0.0f};
    const auto& held = hands_.Step({steer, vertical, wait ? 1.0f : 0.0f, 0.0f}, dt);
    c->SetAutopilotInput(held[1], held[0], held[2] > 0.5f);
}

} // namespace engine
