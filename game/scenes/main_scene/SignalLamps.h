#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class TrafficSignal;
} // namespace engine

// The lamps of one signal head, lit as the junction's signal shows them to one group of lanes.
class SignalLamps : public engine::Component {
  public:
    engine::Ref<engine::TrafficSignal> signal;
    int group = 0;
    engine::Ref<engine::SceneObject> red;
    engine::Ref<engine::SceneObject> amber;
    engine::Ref<engine::SceneObject> green;

    void OnUpdate() override;
};
