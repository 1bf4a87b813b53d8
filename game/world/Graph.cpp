/*
 * Finds the shortest route between two nodes with Dijkstra's algorithm, the straight distance
 * between connected nodes being the cost. Local tables carry the search: the unvisited nodes, the
 * best distance known and the node each was reached from. A null argument, a bad connection met on
 * the way or an unreachable end gives a path without nodes.
 */
#include "game/world/Graph.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/world/Node.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {
constexpr float kUnreached = std::numeric_limits<float>::max();
} // namespace

PathF Graph::GetShortestPath(Node* start, Node* end) const {
    PathF path;
    if (!start || !end) {
        engine::Log::Error("Graph " + name() + ": a route needs a start and an end node (" +
                           (start ? "end" : "start") + " is missing)");
        return path;
    }
    // Answered without a look at m_Nodes, so the node need not belong to the graph.
    if (start == end) {
        path.m_Nodes.emplace_back(start);
        return path;
    }
    std::vector<Node*> unvisited;
    std::unordered_map<const Node*, Node*> previous;
    std::unordered_map<const Node*, float> distance;
    for (const engine::Ref<Node>& ref : m_Nodes) {
        if (!ref) continue;
        unvisited.push_back(ref.get());
        distance[ref.get()] = kUnreached;
    }
    // A start outside m_Nodes gets a distance but is not in the unvisited list, so the search
    // stops at once without a route.
    distance[start] = 0.0f;
    while (!unvisited.empty()) {
        // Distances change each round, so the list is sorted again to bring the nearest node to
        // the front; ties keep their earlier order.
        std::stable_sort(unvisited.begin(), unvisited.end(),
                         [&](const Node* a, const Node* b) { return distance[a] < distance[b]; });
        Node* current = unvisited.front();
        unvisited.erase(unvisited.begin());
        // Every node left is as far as this one: none of them can be reached.
        if (distance[current] == kUnreached) break;
        if (current == end) {
            // Walks back through the previous nodes, inserting at the front to get travel order.
            // The start has no previous node, which ends the loop.
            for (Node* n = current; n;) {
                path.m_Nodes.insert(path.m_Nodes.begin(), engine::Ref<Node>(n));
                auto it = previous.find(n);
                n = it == previous.end() ? nullptr : it->second;
            }
            break;
        }
        // Connections are followed one way: a node listing a neighbour does not let the neighbour
        // lead back.
        for (const engine::Ref<Node>& ref : current->connections()) {
            Node* neighbour = ref.get();
            auto known = neighbour ? distance.find(neighbour) : distance.end();
            if (known == distance.end()) {
                engine::Log::Error("Graph " + name() + ": node " + current->name() + " connects to " +
                                   (neighbour ? neighbour->name() : std::string("a missing node")) +
                                   ", which is not in the graph");
                return PathF{};
            }
            const float candidate =
                distance[current] + glm::distance(current->position(), neighbour->position());
            // With A to B 2, B to C 2 and A to C 5, C first gets 5, then 4 by way of B. An equal
            // distance keeps the route found first.
            if (candidate < known->second) {
                known->second = candidate;
                previous[neighbour] = current;
            }
        }
    }
    path.Bake();
    return path;
}

namespace {
const auto registered = engine::Reflect<Graph>("Graph").Field("m_Nodes", &Graph::m_Nodes);
} // namespace
