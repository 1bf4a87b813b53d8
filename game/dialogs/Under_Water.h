#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// Swaps the scenery and the main camera's set-up when its object (the camera rig) crosses the water
// line. It starts as if below water, so the first frame above the line sets the above-water look,
// and a start below the line leaves the scene's own set-up until it has once been above.
class Under_Water : public engine::Component {
  public:
    int underwaterLevel = 7; // world height of the water line
    bool justOnce = false;   // the above-water set-up is in force
    bool justOnce2 = true;   // the below-water set-up is in force (or nothing yet)
    engine::Ref<engine::SceneObject> underWaterEnvoirnment;
    engine::Ref<engine::SceneObject> outWaterEnvoirnment;

    void OnStart() override;
    void OnUpdate() override;

  private:
    void goBelow();
    void goAbove();
};
