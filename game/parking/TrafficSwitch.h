#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class TrafficSpawner;
} // namespace engine

// The traffic that rides with the player car runs only where there is a town: it starts when its
// object is switched on while the city is shown.
class TrafficSwitch : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> city;
    engine::Ref<engine::TrafficSpawner> spawner;

    void OnActivated() override;
};
