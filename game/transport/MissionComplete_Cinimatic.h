#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// The completion camera rig: while active, its camera circles the target (the last bay) at 30
// degrees a second, always looking at it. Used by both gameplay scenes.
class MissionComplete_Cinimatic : public engine::Component {
  public:
    static MissionComplete_Cinimatic* Instance;

    engine::Ref<engine::SceneObject> cam;
    engine::Ref<engine::SceneObject> target;

    void OnCreated() override;
    void OnDestroyed() override;
    void OnActivated() override;
    void OnUpdate() override;
};
