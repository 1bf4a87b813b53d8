#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class SceneObject;
class TrafficSpawner;
} // namespace engine

// The traffic that rides with the player car runs only where there is a town: it starts when its
// object is switched on while the city is shown, and is never put down near the bay or a checkpoint
// of the level being played.
class TrafficSwitch : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> city;
    engine::Ref<engine::TrafficSpawner> spawner;
    std::vector<engine::Ref<engine::SceneObject>> levels; // each with its "Bay" and "Path"

    void OnActivated() override;

  private:
    void keepClearOfTheLevel();
};
