#include "engine/traffic/traffic_car.h"

#include "engine/core/contact.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/keep_clear.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_signal.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kKmh = 1.0f / 3.6f;
constexpr float kLookAhead = 7.0f;         // metres ahead on the lane it steers for
constexpr float kTurnSpeed = 18.0f / 3.6f; // m/s through a sharp turn
constexpr float kKnockSpeed = 4.0f;        // m/s: a hit this hard throws it off its lane
constexpr float kKnockSeconds = 3.0f;
constexpr float kTurnRate = 1.8f; // 1/s: how hard it steers back onto its heading
constexpr LayerMask kSeen =
    LayerBit(kLayerDefault) | LayerBit(kLayerVehicle) | LayerBit(kLayerTraffic) | LayerBit(kLayerPedestrian);
// Two cars that each wait for the other at a junction would wait for ever: after this long held up by
// a car across its way, one goes on, minding everything but other traffic cars for a few seconds.
// Cars differ by a fraction of a second so that two of them do not both go at once.
constexpr float kGiveUpWaiting = 5.0f;
constexpr float kGoOnSeconds = 3.0f;
constexpr float kStoodStill = 0.5f; // m/s
// A player's vehicle that stands across its way does not go away by itself either: after the same wait
// the car backs off a few metres, if nothing is behind it, to leave the player room, then tries again.
constexpr float kBackOffSeconds = 2.0f;
constexpr float kBackOffSpeed = -2.0f;  // m/s
constexpr float kSameWay = 0.7f;        // cosine of the angle up to which another car goes the same way
constexpr float kNoStopLine = 1e9f;     // metres to a stop line when there is none to stop at
constexpr float kWaitingOverrun = 2.0f; // metres a car stopping before a place kept clear may roll into it

float heading(glm::vec3 dir) { return std::atan2(dir.x, dir.z); }

float wrapAngle(float a) {
    while (a > 3.14159265f)
        a -= 6.2831853f;
    while (a < -3.14159265f)
        a += 6.2831853f;
    return a;
}

std::uint32_t nextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

} // namespace

void TrafficCar::PlaceOnLane(int newLane, float along) {
    RoadGraph* graph = roads.get();
    if (!graph || newLane < 0 || std::size_t(newLane) >= graph->lanes().size()) return;
    lane = newLane;
    nextLane_ = -1;
    knocked_ = 0.0f;
    const RoadGraph::Lane& l = graph->lanes()[std::size_t(newLane)];
    const glm::vec3 at = graph->PointOnLane(newLane, along) + glm::vec3(0, tuning.size.y * 0.5f, 0);
    transform().setPositionAndRotation(at, glm::angleAxis(heading(l.direction()), glm::vec3(0, 1, 0)));
    wantHeading_ = heading(l.direction());
    wantY_ = at.y;
    speed_ = 0.0f;
    if (auto* rb = GetComponent<Rigidbody>()) {
        rb->setVelocity(l.direction() * tuning.cruiseSpeed * kKmh * 0.5f);
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
}

void TrafficCar::followLane() {
    RoadGraph* graph = roads.get();
    const auto& lanes = graph->lanes();
    const glm::vec3 p = transform().position();
    // At the end of its lane it moves on to the next one (a short lane may pass in one go).
    for (int hop = 0; hop < 3; ++hop) {
        if (nextLane_ < 0) {
            const auto next = graph->NextLanes(lane);
            nextLane_ = next.empty() ? -1 : next[nextRandom(seed) % next.size()];
        }
        const RoadGraph::Lane& current = lanes[std::size_t(lane)];
        if (nextLane_ < 0 || glm::dot(p - current.from, current.direction()) < current.length()) break;
        lane = nextLane_;
        nextLane_ = -1;
    }
    const RoadGraph::Lane& l = lanes[std::size_t(lane)];
    const float length = l.length();
    const float along = glm::dot(p - l.from, l.direction());
    offLane_ = std::abs(glm::cross(p - l.from, l.direction()).y);
    glm::vec3 aim = l.from + l.direction() * (along + kLookAhead);
    float turnShare = 0.0f;
    if (along + kLookAhead > length && nextLane_ >= 0) {
        const RoadGraph::Lane& n = lanes[std::size_t(nextLane_)];
        aim = n.from + n.direction() * std::min(along + kLookAhead - length, n.length());
        turnShare = (1.0f - glm::dot(l.direction(), n.direction())) * 0.5f; // 0 straight on, 1 a U-turn
    }
    wantHeading_ = heading(aim - p);
    wantY_ = l.to.y + tuning.size.y * 0.5f;
    const float cruise = std::min(tuning.cruiseSpeed, l.speedLimit) * kKmh;
    const float corner = cruise + (kTurnSpeed - cruise) * std::min(turnShare * 2.0f, 1.0f);
    targetSpeed_ = limitForKeepClear(limitForSignal(limitForObstacles(std::min(cruise, corner))));
    if (backingOff_ > 0.0f) targetSpeed_ = roomBehind() ? kBackOffSpeed : 0.0f;
}

bool TrafficCar::roomBehind() {
    const Transform& t = transform();
    const glm::vec3 back = -t.forward();
    const float radius = tuning.size.x * 0.4f;
    RaycastHit hit;
    return !PhysicsOf(world()).SphereCast(t.position() + back * (tuning.size.z * 0.5f + radius + 0.05f), back,
                                          radius, hit, tuning.safeGap + 1.0f, kSeen);
}

float TrafficCar::limitForObstacles(float want) {
    const Transform& t = transform();
    const glm::vec3 f = t.forward();
    const float half = tuning.size.z * 0.5f;
    const float radius = tuning.size.x * 0.4f;
    const float reach =
        tuning.safeGap + std::abs(speed_) * tuning.headway + speed_ * speed_ / (2.0f * tuning.braking) + 4.0f;
    RaycastHit hit;
    const glm::vec3 start = t.position() + f * (half + radius + 0.05f);
    const LayerMask seen = goingOn() ? kSeen & ~LayerBit(kLayerTraffic) : kSeen;
    blocked_ = PhysicsOf(world()).SphereCast(start, f, radius, hit, reach, seen);
    // A car across its way or coming the other way, not the car ahead in its own queue.
    const SceneObject* blocker = blocked_ ? hit.object() : nullptr;
    const TrafficCar* other = blocker ? blocker->GetComponentInParent<TrafficCar>() : nullptr;
    blockedByTraffic_ = other && glm::dot(other->transform().forward(), f) < kSameWay;
    const Rigidbody* player =
        !other && hit.collider && hit.collider->layer == kLayerVehicle ? hit.rigidbody : nullptr;
    blockedByPlayer_ = player && glm::dot(player->transform().forward(), f) < kSameWay;
    if (!blocked_) return want;
    const float room = std::max(hit.distance - tuning.safeGap, 0.0f);
    return std::min(want, std::sqrt(2.0f * tuning.braking * room));
}

float TrafficCar::stopLineAhead() const {
    const RoadGraph::Lane& l = roads->lanes()[std::size_t(lane)];
    const TrafficSignal* signal = l.signal.get();
    if (!signal || !signal->isLive()) return kNoStopLine;
    const SignalLight light = signal->LightOf(l.signalGroup);
    if (light == SignalLight::green) return kNoStopLine;
    const float toLine = glm::dot(l.to - transform().position(), l.direction()) - tuning.size.z * 0.5f;
    if (toLine < -0.5f) return kNoStopLine; // already over the line
    // On amber, a car too close to stop goes on through.
    const float stopping = speed_ * speed_ / (2.0f * tuning.braking);
    if (light == SignalLight::amber && toLine < stopping * 0.8f) return kNoStopLine;
    return toLine;
}

float TrafficCar::limitForSignal(float want) const {
    const float toLine = stopLineAhead();
    if (toLine >= kNoStopLine) return want;
    return std::min(want, std::sqrt(2.0f * tuning.braking * std::max(toLine - 0.5f, 0.0f)));
}

// Coming up to a place kept clear, it goes on into it only if there is room for it beyond and no red
// light to stop at before it is through; else it waits before it.
float TrafficCar::limitForKeepClear(float want) const {
    const Transform& t = transform();
    const glm::vec3 f = t.forward();
    const glm::vec3 front = t.position() + f * (tuning.size.z * 0.5f);
    const float radius = tuning.size.x * 0.4f;
    const float lookOut = speed_ * speed_ / (2.0f * tuning.braking) + 10.0f;
    for (const KeepClear* place : KeepClear::Live()) {
        if (&place->world() != &world()) continue;
        const glm::vec3 to = place->transform().position() - front;
        const float along = to.x * f.x + to.z * f.z;
        const float aside = std::abs(to.x * f.z - to.z * f.x);
        if (aside >= place->radius) continue;
        const float halfChord = std::sqrt(place->radius * place->radius - aside * aside);
        const float entry = along - halfChord;
        // In it already, past where a car waiting before it may have rolled to: it drives on out.
        if (entry <= -kWaitingOverrun || entry > lookOut) continue;
        RaycastHit hit;
        const float room = along + halfChord + tuning.size.z + tuning.safeGap;
        const bool stopsInIt = stopLineAhead() < along + halfChord + tuning.size.z;
        if (!stopsInIt &&
            !PhysicsOf(world()).SphereCast(front + f * (radius + 0.05f), f, radius, hit, room, kSeen))
            continue;
        want = std::min(want, std::sqrt(2.0f * tuning.braking * std::max(entry - 1.0f, 0.0f)));
    }
    return want;
}

void TrafficCar::OnUpdate() {
    knocked_ = std::max(0.0f, knocked_ - world().time().deltaTime);
    if (roads && lane >= 0) {
        const RoadGraph::Lane& l = roads->lanes()[std::size_t(lane)];
        offLane_ = std::abs(glm::cross(transform().position() - l.from, l.direction()).y);
    }
    if (!roads || lane < 0 || knocked()) {
        targetSpeed_ = 0.0f;
        return;
    }
    followLane();
    clearDeadlock(world().time().deltaTime);
}

void TrafficCar::clearDeadlock(float dt) {
    goingOn_ = std::max(0.0f, goingOn_ - dt);
    const bool standing = std::abs(speed_) < kStoodStill;
    stuck_ = blocked_ && standing ? stuck_ + dt : 0.0f;
    backingOff_ = std::max(0.0f, backingOff_ - dt);
    waited_ = (blockedByTraffic_ || blockedByPlayer_) && standing ? waited_ + dt : 0.0f;
    const float patience = kGiveUpWaiting + float(seed % 16) * 0.1f;
    if (waited_ > patience) {
        waited_ = 0.0f;
        if (blockedByPlayer_)
            backingOff_ = kBackOffSeconds;
        else
            goingOn_ = kGoOnSeconds;
    }
}

void TrafficCar::OnPhysicsStep() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !rb->isLive() || rb->isKinematic) return;
    const float dt = world().time().fixedDeltaTime;
    const Transform& t = transform();
    const glm::vec3 f = t.forward();
    const glm::vec3 v = rb->velocity();
    speed_ = glm::dot(v, f);
    if (knocked()) {
        // Thrown about: its tyres just scrub the speed off.
        rb->setVelocity(glm::vec3(v.x, 0.0f, v.z) * std::max(0.0f, 1.0f - 1.5f * dt));
        rb->setAngularVelocity(rb->angularVelocity() * std::max(0.0f, 1.0f - 2.0f * dt));
        return;
    }
    const float change = targetSpeed_ > speed_ ? tuning.acceleration * dt : tuning.braking * dt;
    const float next = speed_ + std::clamp(targetSpeed_ - speed_, -change, change);
    const float vy = std::clamp((wantY_ - t.position().y) * 5.0f, -3.0f, 3.0f);
    rb->setVelocity(f * next + glm::vec3(0.0f, vy, 0.0f));
    const float yawError = wrapAngle(wantHeading_ - heading(f));
    const float yawRate =
        std::clamp(yawError * kTurnRate * 2.0f, -1.2f, 1.2f) * std::min(1.0f, std::abs(next) / 2.0f + 0.2f);
    rb->setAngularVelocity(glm::vec3(0.0f, yawRate, 0.0f));
}

void TrafficCar::OnCollisionStart(const Collision& c) {
    const Rigidbody* other = c.collider ? c.collider->attachedRigidbody() : nullptr;
    if (c.relativeSpeed > kKnockSpeed && other && !other->GetComponent<TrafficCar>())
        knocked_ = kKnockSeconds;
}

namespace {
const auto registered = Reflect<TrafficCar>("TrafficCar")
                            .Field("roads", &TrafficCar::roads)
                            .Field("lane", &TrafficCar::lane)
                            .Op("Speed", &TrafficCar::speed)
                            .Op("Knocked", &TrafficCar::knocked);
}

} // namespace engine
