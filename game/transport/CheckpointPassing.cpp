/*
 * Decides whether a vehicle has gone past the waypoint its marker waits on, measuring in the
 * ground plane. RouteWatch collects the path's positions and the point the vehicle came from,
 * which is the previous waypoint or, for the first one, the place given to Begin. PassedWaypoint
 * then looks for a later waypoint reached, before it tests the current one.
 */
#include "game/transport/CheckpointPassing.h"

#include "engine/core/scene_object.h"
#include "game/transport/Mission_Path.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace checkpoint_passing {
namespace {

glm::vec2 Ground(glm::vec3 p) { return {p.x, p.z}; }

// Coming from (0, 0) to a waypoint at (0, 100), a vehicle at (10, 108) is 8 beyond and 10 aside,
// so it has passed.
bool PassedBeside(glm::vec2 waypoint, glm::vec2 from, glm::vec2 vehicle) {
    const glm::vec2 way = waypoint - from;
    if (glm::length(way) < 1.0f) return false; // no way to it to be beyond
    const glm::vec2 along = glm::normalize(way);
    const glm::vec2 offset = vehicle - waypoint;
    const float beyond = glm::dot(offset, along);
    const float aside = std::abs(along.x * offset.y - along.y * offset.x);
    return beyond > kPassedBy && aside < kBeside;
}

} // namespace

int PassedWaypoint(const std::vector<glm::vec3>& wayPoints, int current, glm::vec3 from, glm::vec3 vehicle) {
    const int count = int(wayPoints.size());
    if (current < 0 || current >= count) return -1;
    const glm::vec2 at = Ground(vehicle);
    // Searched from the end, so that the furthest waypoint in reach wins.
    for (int later = count - 1; later > current; --later)
        if (glm::distance(at, Ground(wayPoints[std::size_t(later)])) < kReach) return later;
    const glm::vec2 waypoint = Ground(wayPoints[std::size_t(current)]);
    if (PassedBeside(waypoint, Ground(from), at)) return current;
    if (current + 1 < count) {
        const glm::vec2 next = Ground(wayPoints[std::size_t(current) + 1]);
        if (glm::distance(at, next) < glm::distance(waypoint, next) - kMadeWay) return current;
    }
    return -1;
}

int RouteWatch::Passed(const Mission_Path& path, int visited, glm::vec3 vehicle) {
    route_.clear();
    for (const auto& point : path.wayPoints) {
        // Leaving out an empty point would shift the indexes after it, so the whole path gives no
        // answer.
        if (!point) return -1;
        route_.push_back(point->transform().position());
    }
    if (visited < 0 || std::size_t(visited) >= route_.size()) return -1;
    const glm::vec3 from = visited > 0 ? route_[std::size_t(visited) - 1] : start_;
    return PassedWaypoint(route_, visited, from, vehicle);
}

} // namespace checkpoint_passing
