/*
 * Walks a physics body along a walkway of the road graph by setting its velocity. PlaceOnWalkway
 * chooses the walkway and puts the object on it; each OnPhysicsStep then advances `along` and
 * steers the body towards that point. The same step refreshes the fields the animator reads.
 */
#include "engine/traffic/pedestrian.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/road_graph.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kStrayDistance = 8.0f; // metres from its walkway that make it stop for good
constexpr float kTurnRate = 4.0f;      // 1/s
} // namespace

void Pedestrian::PlaceOnWalkway(int newWalkway, float distance, bool ahead) {
    walkway = newWalkway;
    along = distance;
    forward = ahead;
    RoadGraph* graph = roads.get();
    if (!graph || walkway < 0 || std::size_t(walkway) >= graph->walkways().size()) return;
    const auto& w = graph->walkways()[std::size_t(walkway)];
    // Walkway points are at foot level and the object's position is its middle, so a height of 1.8
    // lifts it by 0.9.
    transform().setPosition(w.PointAt(along) + glm::vec3(0, tuning.height * 0.5f, 0));
}

bool Pedestrian::mayWalk() const {
    const auto* capsule = GetComponent<CapsuleCollider>();
    // Only a disabled collider or animator stops the walk; a missing one does not.
    if (capsule && !capsule->enabled()) return false;
    if (const Component* a = animator.get(); a && !a->enabled()) return false;
    return roads && walkway >= 0 && std::size_t(walkway) < roads->walkways().size();
}

void Pedestrian::OnPhysicsStep() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !rb->isLive() || rb->isKinematic) return;
    const float dt = world().time().fixedDeltaTime;
    const glm::vec3 p = transform().position();
    bool go = mayWalk();
    const RoadGraph::Walkway* w = go ? &roads->walkways()[std::size_t(walkway)] : nullptr;
    const glm::vec3 feet = p - glm::vec3(0, tuning.height * 0.5f, 0);
    // Measured from the point aimed at in the last step. Clearing the walkway makes mayWalk refuse
    // from then on, until a new one is set.
    if (w && glm::distance(feet, w->PointAt(along)) > kStrayDistance) {
        walkway = -1; // knocked away or moved out of the world: it stays where it is
        go = false;
    }
    if (!go) {
        walking = false;
        speed = 0.0f;
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
        return;
    }
    const float length = w->length();
    along += (forward ? 1.0f : -1.0f) * tuning.walkSpeed * dt;
    // On a loop `along` may run past the length or below zero, because PointAt wraps it.
    if (!w->loop && (along > length || along < 0.0f)) {
        along = std::clamp(along, 0.0f, length);
        forward = !forward; // the end of the sidewalk: turn round
    }
    const glm::vec3 target = w->PointAt(along) + glm::vec3(0, tuning.height * 0.5f, 0);
    // The velocity that would reach the target in one step, capped at twice the walking speed: 1 m
    // off with a step of 0.02 s asks for 50 m/s, but a walker of 1.4 m/s gets 2.8 and closes the
    // gap gradually.
    glm::vec3 v = (target - p) / dt;
    if (glm::length(v) > tuning.walkSpeed * 2.0f) v = glm::normalize(v) * tuning.walkSpeed * 2.0f;
    rb->setVelocity(v);
    walking = true;
    speed = tuning.walkSpeed;
    // Face the way it walks.
    glm::vec3 dir = w->PointAt(along + (forward ? 0.5f : -0.5f)) - w->PointAt(along);
    dir.y = 0.0f;
    if (glm::length(dir) > 1e-4f) {
        const glm::vec3 f = transform().forward();
        float turn = std::atan2(dir.x, dir.z) - std::atan2(f.x, f.z);
        // Brings the turn into half a circle either way, so it goes the short way round: from 170
        // to -170 degrees the raw difference is -340, which becomes 20.
        while (turn > 3.14159265f)
            turn -= 6.2831853f;
        while (turn < -3.14159265f)
            turn += 6.2831853f;
        // The rate shrinks with the angle left, so the turn eases out: 1 radian off gives 4 rad/s,
        // 0.1 gives 0.4.
        rb->setAngularVelocity(glm::vec3(0.0f, turn * kTurnRate, 0.0f));
    }
}

namespace {
const auto registered = Reflect<Pedestrian>("Pedestrian")
                            .Field("walkway", &Pedestrian::walkway)
                            .Field("walking", &Pedestrian::walking)
                            .Field("speed", &Pedestrian::speed)
                            .Field("animator", &Pedestrian::animator);
}

} // namespace engine
