#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

// A path of waypoints the checkpoint marker hops along. A transport mission object has its pick-up
// path on child 0 and its delivery path on child 1.
class Mission_Path : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> wayPoints; // in driving order

    void OnDeactivated() override;
};
