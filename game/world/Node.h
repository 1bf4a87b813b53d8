#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <vector>

// A waypoint of a road graph. Its position is its object's world position; its connections are the
// nodes reachable from it (directed: an edge exists only where listed).
class Node : public engine::Component {
  public:
    std::vector<engine::Ref<Node>> m_Connections;

    const std::vector<engine::Ref<Node>>& connections() const { return m_Connections; }
    // The connection at `index`, null when there is none.
    Node* operator[](std::size_t index) const;
    glm::vec3 position() const;

    // What the level editor does on every edit: drops repeated connections, keeping first ones in order.
    void RemoveDuplicateConnections();
};
