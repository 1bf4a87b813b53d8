#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

// The on-screen driving controls: steering arrows on the left, pedals on the right. While a finger
// holds one, the matching input axis moves as the keys would move it.
class TouchDriving : public engine::Component {
  public:
    engine::Ref<engine::Button> steerLeft, steerRight, gas, brake;

    void OnUpdate() override;
    void OnDeactivated() override;

  private:
    bool feeding_ = false;
};
