#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/world/PathF.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

class Game_Handler;
class Graph;
class Node;

// On the player's vehicle: puts the checkpoint marker on the route node nearest to the vehicle and,
// each time the vehicle drives through it, moves it on to the next node of the route to the goal
// node, hiding it after the last one.
class PathFollower : public engine::Component {
  public:
    static constexpr float kSearchRadius = 100.0f;

    engine::Ref<Graph> m_Graph;
    engine::Ref<Node> m_Start;
    engine::Ref<Node> m_End;
    PathF m_Path;
    engine::Ref<engine::SceneObject> checkPoint;
    engine::Ref<engine::SceneObject> newCheckPointPosition;
    int visitedCheckPoints = 0;
    engine::Ref<::Game_Handler> Game_Handler;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
