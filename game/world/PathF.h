#pragma once

#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

class Node;

// A route through a graph, from its start node to its end node in travel order.
class PathF {
  public:
    virtual ~PathF() = default;

    std::vector<engine::Ref<Node>> m_Nodes;
    std::vector<glm::vec3> nodePositions; // filled by Bake(), in route order
    float m_Length = 0.0f;                // computed by Bake()

    virtual const std::vector<engine::Ref<Node>>& nodes() const { return m_Nodes; }
    virtual float length() const { return m_Length; }

    // Sums, over the route's nodes, the lengths of their connections to nodes later on the route, and
    // records the nodes' positions. A route is baked once: the positions are not cleared first.
    virtual void Bake();
    // "Nodes: A, B, C\nLength: 12.5"
    virtual std::string ToString() const;
};
