/*
 * Looks up connections and the world position for a waypoint, and registers its connection list as
 * a field.
 */
#include "game/world/Node.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

#include <algorithm>

Node* Node::operator[](std::size_t index) const {
    return index < m_Connections.size() ? m_Connections[index].get() : nullptr;
}

glm::vec3 Node::position() const { return transform().position(); }

// Searches the kept list for each reference, so A, B, A becomes A, B.
void Node::RemoveDuplicateConnections() {
    std::vector<engine::Ref<Node>> kept;
    for (const engine::Ref<Node>& c : m_Connections)
        if (std::find(kept.begin(), kept.end(), c) == kept.end()) kept.push_back(c);
    m_Connections = std::move(kept);
}

namespace {
const auto registered = engine::Reflect<Node>("Node").Field("m_Connections", &Node::m_Connections);
} // namespace
