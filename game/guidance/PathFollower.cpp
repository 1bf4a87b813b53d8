/*
 * On start, finds the collider nearest to the vehicle, moves the marker onto it and asks the graph
 * for a route from its node to the goal node. From then on, trigger hits on the marker drive
 * everything: a counter indexes the route's positions, and running past the end hides the marker.
 */
#include "game/guidance/PathFollower.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/transport/Game_Handler.h"
#include "game/world/Graph.h"
#include "game/world/Node.h"

void PathFollower::OnStart() {
    m_Graph = world().FindFirst<Graph>();
    checkPoint = world().FindWithTag("CheckPoint");
    Game_Handler = world().FindFirst<::Game_Handler>();
    if (!m_Graph || !Game_Handler) {
        engine::Log::Error("PathFollower " + name() + ": the scene has no " +
                           (m_Graph ? "Game_Handler" : "Graph"));
        return;
    }
    const glm::vec3 here = transform().position();
    auto& physics = engine::PhysicsOf(world());
    // An overlap counts a collider's shape, so its origin may lie beyond the search radius;
    // origins 1000 units away or more are passed over.
    float best = 1000.0f;
    engine::Collider* nearest = nullptr;
    for (engine::Collider* c : physics.OverlapSphere(here, kSearchRadius, Game_Handler->ignoreLayerMask,
                                                     engine::QueryTriggers::collide)) {
        const float distance = glm::distance(c->transform().position(), here);
        if (distance < best) {
            best = distance;
            nearest = c;
        }
    }
    // With nothing in reach the route stays empty, and the first marker hit then hides the marker.
    if (!nearest) return;
    newCheckPointPosition = &nearest->sceneObject();
    m_Start = nearest->GetComponent<Node>();
    if (checkPoint) checkPoint->transform().setPosition(newCheckPointPosition->transform().position());
    // The nearest collider may carry no Node; the marker has moved there all the same, but no
    // route is made.
    if (m_Start && m_End) m_Path = m_Graph->GetShortestPath(m_Start.get(), m_End.get());
}

void PathFollower::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("CheckPoint")) return;
    // Counted before indexing because the marker already stood at the start. With three positions,
    // the first two hits move it to indices 1 and 2, and the third hides it.
    ++visitedCheckPoints;
    if (std::size_t(visitedCheckPoints) < m_Path.nodePositions.size()) {
        if (checkPoint)
            checkPoint->transform().setPosition(m_Path.nodePositions[std::size_t(visitedCheckPoints)]);
    } else {
        other.sceneObject().SetActive(false);
    }
}

namespace {
const auto registered = engine::Reflect<PathFollower>("PathFollower")
                            .Field("m_Graph", &PathFollower::m_Graph)
                            .Field("m_Start", &PathFollower::m_Start)
                            .Field("m_End", &PathFollower::m_End)
                            .Field("checkPoint", &PathFollower::checkPoint)
                            .Field("newCheckPointPosition", &PathFollower::newCheckPointPosition)
                            .Field("visitedCheckPoints", &PathFollower::visitedCheckPoints)
                            .Field("Game_Handler", &PathFollower::Game_Handler);
} // namespace
