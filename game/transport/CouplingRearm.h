#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// On a truck: after the trailer has been detached and the truck has pulled a few metres away, its
// coupling trigger and the trailer's coupling point come back, so that the trailer can be coupled
// again.
class CouplingRearm : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> connector; // the truck's coupling trigger
    float clearance = 4.0f;                     // metres between hitch and kingpin before re-arming

    void OnUpdate() override;
};
