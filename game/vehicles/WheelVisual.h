#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class WheelCollider;
}

// A drawn wheel that follows its wheel collider: spring travel, spin and steering.
class WheelVisual : public engine::Component {
  public:
    engine::Ref<engine::WheelCollider> wheel;
    bool mirrored = false; // a left wheel, turned round so that its hub faces outwards

    void OnLateUpdate() override;
};
