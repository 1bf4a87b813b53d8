#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// Water that ends the level: a car or truck entering this trigger volume opens the failure panel.
class Water_Fail : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> levelFailPanel;

    void OnTriggerEnter(engine::Collider& other) override;
};
