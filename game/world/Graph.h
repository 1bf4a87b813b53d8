#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/world/PathF.h"

#include <vector>

class Node;

// A road network: its waypoint nodes. Every node a graph node connects to belongs to the graph too.
class Graph : public engine::Component {
  public:
    std::vector<engine::Ref<Node>> m_Nodes;

    const std::vector<engine::Ref<Node>>& nodes() const { return m_Nodes; }

    // The shortest route by straight-line distances (Dijkstra). Equally short routes go the way of the
    // nodes listed first. A start equal to the end gives that one node, unbaked; an unreachable end
    // gives an empty route. A missing start or end, or a node connecting outside the graph, is logged
    // and gives an empty route.
    virtual PathF GetShortestPath(Node* start, Node* end) const;
};
