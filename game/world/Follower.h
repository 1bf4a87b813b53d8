#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/world/PathF.h"

class Graph;
class Node;

// Slides its object along the shortest route from its start node to its end node, a fixed distance
// per frame (not per second), once; it stops on the last node. Scenery on fixed routes uses it.
class Follower : public engine::Component {
  public:
    engine::Ref<Graph> m_Graph;
    engine::Ref<Node> m_Start;
    engine::Ref<Node> m_End;
    float m_Speed = 0.01f; // world units per frame
    PathF m_Path;
    engine::Ref<Node> m_Current; // the node moved toward; none when not moving

    // Starts over on `path` from its first node. An empty route is logged and the object stays put.
    void Follow(PathF path);

    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Routine FollowPath();
};
