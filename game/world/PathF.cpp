/*
 * Measures a route and writes it out as text; Bake fills the length that ToString prints, so it
 * has to run first.
 */
#include "game/world/PathF.h"

#include "engine/core/scene_object.h"
#include "engine/core/text_codec.h"
#include "game/world/Node.h"

#include <algorithm>

void PathF::Bake() {
    m_Length = 0.0f;
    std::vector<const Node*> visited;
    const auto isOnRoute = [this](const Node* n) {
        return std::any_of(m_Nodes.begin(), m_Nodes.end(),
                           [n](const engine::Ref<Node>& r) { return r == n; });
    };
    for (const engine::Ref<Node>& ref : m_Nodes) {
        const Node* node = ref.get();
        // An empty reference adds no position, so nodePositions can be shorter than m_Nodes.
        if (!node) continue;
        for (const engine::Ref<Node>& c : node->connections()) {
            const Node* next = c.get();
            // Nodes already passed are skipped, so a two-way road between A and B counts once,
            // from A.
            if (next && isOnRoute(next) && std::find(visited.begin(), visited.end(), next) == visited.end())
                m_Length += glm::distance(node->position(), next->position());
        }
        nodePositions.push_back(node->position());
        visited.push_back(node);
    }
}

std::string PathF::ToString() const {
    std::string names;
    for (const engine::Ref<Node>& ref : m_Nodes) {
        if (!names.empty()) names += ", ";
        names += ref ? ref->name() : "none";
    }
    return "Nodes: " + names + "\nLength: " + engine::FormatNumber(m_Length);
}
