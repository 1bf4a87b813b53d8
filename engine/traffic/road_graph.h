#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <random>
#include <vector>

namespace engine {

class TrafficSignal;

// The roads the AI traffic drives and the sidewalks people walk, for one town. Nodes are junction
// centres; a lane runs one way from node to node, kept to the right of the road's middle and short
// of the junctions so that turning cars cut across them; walkways are paths of points.
class RoadGraph : public Component {
  public:
    struct Lane {
        glm::vec3 from{0.0f}, to{0.0f}; // where the lane starts and where it ends (the stop line)
        int fromNode = -1, toNode = -1;
        float speedLimit = 50.0f;  // km/h
        Ref<TrafficSignal> signal; // lights at its end, if any
        int signalGroup = 0;
        float length() const { return glm::distance(from, to); }
        glm::vec3 direction() const;
    };
    struct Walkway {
        std::vector<glm::vec3> points;
        bool loop = false;
        float length() const;
        glm::vec3 PointAt(float distance) const; // along the path, wrapping when it loops
    };

    float junctionInset = 6.0f; // metres each lane stops short of a junction's centre

    int AddNode(glm::vec3 position);
    // A one-way lane `sideOffset` metres to the right of the line between the nodes.
    int AddLane(int fromNode, int toNode, float speedLimit = 50.0f, float sideOffset = 0.0f);
    // A two-way road: a lane each way, each on its own right-hand side.
    void AddRoad(int a, int b, float speedLimit = 50.0f, float laneOffset = 1.8f);
    int AddWalkway(std::vector<glm::vec3> points, bool loop);
    void SetSignal(int lane, TrafficSignal* signal, int group);

    const std::vector<glm::vec3>& nodes() const { return nodes_; }
    const std::vector<Lane>& lanes() const { return lanes_; }
    const std::vector<Walkway>& walkways() const { return walkways_; }

    // Lanes a car can take at the end of `lane`, not counting the way back.
    std::vector<int> NextLanes(int lane) const;
    // The lane nearest to a point, and how far along it the point lies.
    int NearestLane(glm::vec3 point, float& along) const;
    glm::vec3 PointOnLane(int lane, float along) const;

  private:
    std::vector<glm::vec3> nodes_;
    std::vector<Lane> lanes_;
    std::vector<Walkway> walkways_;
};

} // namespace engine
