/*
 * Moves an object along a node route with two cooperating parts: the FollowPath routine stores the
 * node to head for in m_Current, and OnUpdate steps towards that node each frame. The routine
 * waits for arrival, then picks the next node. OnStart asks the graph for the route.
 */
#include "game/world/Follower.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/world/Graph.h"
#include "game/world/Node.h"

namespace {
// Points closer than this count as the same, as the engine's vector equality has it.
constexpr float kSamePoint = 0.00001f;

glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 offset = to - from;
    const float distance = glm::length(offset);
    // Landing on the target itself avoids overshoot and lets the arrival test pass: from 0 to
    // 0.025 with step 0.01 the positions are 0.01, 0.02, 0.025.
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + offset / distance * maxStep;
}
} // namespace

void Follower::OnStart() {
    if (!m_Graph || !m_Start || !m_End) {
        engine::Log::Error("Follower " + name() + ": needs a graph, a start and an end node; it stays put");
        return;
    }
    Follow(m_Graph->GetShortestPath(m_Start.get(), m_End.get()));
}

void Follower::Follow(PathF path) {
    // The old walk ends before the new route is checked, so a rejected route leaves the object
    // still.
    StopRoutine("FollowPath");
    m_Current = nullptr;
    m_Path = std::move(path);
    if (m_Path.nodes().empty() || !m_Path.nodes().front()) {
        engine::Log::Error("Follower " + name() + ": the route is empty; it stays put");
        return;
    }
    transform().setPosition(m_Path.nodes().front()->position());
    StartRoutine("FollowPath", FollowPath());
}

engine::Routine Follower::FollowPath() {
    // A copy: the route stays whole even when Follow() replaces it while this routine is stopping.
    const std::vector<engine::Ref<Node>> route = m_Path.nodes();
    for (const engine::Ref<Node>& node : route) {
        if (!node) break;
        m_Current = node;
        // A node destroyed during the wait ends that wait, and the walk goes on to the next one.
        while (node && glm::distance(transform().position(), node->position()) >= kSamePoint)
            co_await engine::NextFrame{};
    }
    m_Current = nullptr;
}

void Follower::OnUpdate() {
    if (Node* target = m_Current.get())
        transform().setPosition(moveTowards(transform().position(), target->position(), m_Speed));
}

namespace {
const auto registered = engine::Reflect<Follower>("Follower")
                            .Field("m_Graph", &Follower::m_Graph)
                            .Field("m_Start", &Follower::m_Start)
                            .Field("m_End", &Follower::m_End)
                            .Field("m_Speed", &Follower::m_Speed)
                            .Field("m_Current", &Follower::m_Current);
} // namespace
