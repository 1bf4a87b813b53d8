/*
 * Stores a town's junctions, lanes and walkways in vectors that only grow, and answers where
 * points lie on them. Nodes come first, since AddLane reads their positions, and the index an Add
 * call returns is the handle later calls take. A lane or node index out of range throws through
 * at(). NextLanes and NearestLane scan the whole lane list on each call.
 */
#include "engine/traffic/road_graph.h"

#include "engine/core/registry.h"
#include "engine/traffic/traffic_signal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

glm::vec3 RoadGraph::Lane::direction() const {
    const glm::vec3 d = to - from;
    // A lane without length gets +z, because normalizing a zero vector would give NaN.
    return glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, 0, 1);
}

float RoadGraph::Walkway::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += glm::distance(points[i - 1], points[i]);
    // Two points have no separate closing side. PointAt counts its segments by the same rule, and
    // the two must agree or wrapped distances would miss the path.
    if (loop && points.size() > 2) total += glm::distance(points.back(), points.front());
    return total;
}

glm::vec3 RoadGraph::Walkway::PointAt(float distance) const {
    if (points.empty()) return glm::vec3(0.0f);
    const float total = length();
    if (total <= 0.0f) return points.front();
    // The doubled fmod brings negative distances into range: on a 100 m loop -10 stays -10,
    // becomes 90 with the length added, and remains 90.
    distance =
        loop ? std::fmod(std::fmod(distance, total) + total, total) : std::clamp(distance, 0.0f, total);
    const std::size_t n = points.size();
    const std::size_t segments = loop && n > 2 ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec3 a = points[i], b = points[(i + 1) % n];
        const float l = glm::distance(a, b);
        // On segments of 10 m and 5 m, a distance of 12 passes the first, leaves 2 and lands 2/5
        // along the second.
        if (distance <= l) return l > 0 ? a + (b - a) * (distance / l) : a;
        distance -= l;
    }
    // Reached when rounding leaves a little distance over after the last segment.
    return loop ? points.front() : points.back();
}

int RoadGraph::AddNode(glm::vec3 position) {
    nodes_.push_back(position);
    return int(nodes_.size()) - 1;
}

int RoadGraph::AddLane(int fromNode, int toNode, float speedLimit, float sideOffset) {
    const glm::vec3 a = nodes_.at(std::size_t(fromNode)), b = nodes_.at(std::size_t(toNode));
    glm::vec3 dir = b - a;
    dir.y = 0.0f;
    const float length = glm::length(dir);
    dir = length > 1e-6f ? dir / length : glm::vec3(0, 0, 1);
    // Facing +z this is +x, and facing -z it is -x, so AddRoad can give both lanes the same offset
    // and still have them on opposite sides.
    const glm::vec3 right{dir.z, 0.0f, -dir.x};
    // Limited to 30% of the length at each end, so a short lane cannot turn backwards: a 10 m road
    // is cut by 3 m twice and keeps 4 m, where 6 m twice would cross over.
    const float inset = std::min(junctionInset, length * 0.3f);
    Lane lane;
    lane.from = a + dir * inset + right * sideOffset;
    lane.to = b - dir * inset + right * sideOffset;
    lane.fromNode = fromNode;
    lane.toNode = toNode;
    lane.speedLimit = speedLimit;
    lanes_.push_back(lane);
    return int(lanes_.size()) - 1;
}

void RoadGraph::AddRoad(int a, int b, float speedLimit, float laneOffset) {
    AddLane(a, b, speedLimit, laneOffset);
    AddLane(b, a, speedLimit, laneOffset);
}

int RoadGraph::AddWalkway(std::vector<glm::vec3> points, bool loop) {
    walkways_.push_back({std::move(points), loop});
    return int(walkways_.size()) - 1;
}

void RoadGraph::SetSignal(int lane, TrafficSignal* signal, int group) {
    Lane& l = lanes_.at(std::size_t(lane));
    l.signal = signal;
    l.signalGroup = group;
}

std::vector<int> RoadGraph::NextLanes(int lane) const {
    const Lane& current = lanes_.at(std::size_t(lane));
    // Lanes back to the node this one came from are held apart as a last resort; the result is
    // empty only where no lane leaves the end node.
    std::vector<int> next, back;
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        if (lanes_[i].fromNode != current.toNode) continue;
        (lanes_[i].toNode == current.fromNode ? back : next).push_back(int(i));
    }
    return next.empty() ? back : next; // a dead end turns round
}

int RoadGraph::NearestLane(glm::vec3 point, float& along) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        const Lane& l = lanes_[i];
        const float length = l.length();
        // The projection is clamped to the lane, so a point beyond an end is measured to that end.
        const float s = std::clamp(glm::dot(point - l.from, l.direction()), 0.0f, length);
        const float d = glm::distance(point, l.from + l.direction() * s);
        // The first of two equally near lanes wins. With no lanes the result is -1 and `along` is
        // left untouched.
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
            along = s;
        }
    }
    return best;
}

glm::vec3 RoadGraph::PointOnLane(int lane, float along) const {
    const Lane& l = lanes_.at(std::size_t(lane));
    // Not clamped: an `along` greater than the length gives a point past the lane's end.
    return l.from + l.direction() * along;
}

namespace {
const auto registered = Reflect<RoadGraph>("RoadGraph").Field("junctionInset", &RoadGraph::junctionInset);
}

} // namespace engine
