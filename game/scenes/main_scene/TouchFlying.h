#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

// The on-screen helicopter controls: a pad for forward, back and sideways on the left, climb, sink
// and turn on the right. While a finger holds one, the flown helicopter gets that input.
class TouchFlying : public engine::Component {
  public:
    engine::Ref<engine::Button> forward, back, left, right, climb, sink, turnLeft, turnRight;

    void OnUpdate() override;
    void OnDeactivated() override;

  private:
    void feed(float strafe, float drive, float yaw, float lift);
    bool feeding_ = false;
};
