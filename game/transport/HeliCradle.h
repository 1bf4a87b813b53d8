#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

// The bed of the helicopter transporter: a helicopter (tagged "Heli") that lands on it and stays a
// moment is strapped down, riding with the transporter from then on.
class HeliCradle : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> transporter; // the vehicle the bed belongs to
    float settleSeconds = 1.5f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnUpdate() override;

  private:
    engine::Ref<engine::SceneObject> landing_;
    float settled_ = 0.0f;
};
