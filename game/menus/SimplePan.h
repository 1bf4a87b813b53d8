#pragma once

#include "engine/core/component.h"

namespace engine {
class Camera;
}

// Pans the camera (its own object's, else the main camera) with the fingers, late in the frame: the
// world follows the fingers, as measured at a fixed depth of 10 in front of the camera (`Distance` is
// not read).
class SimplePan : public engine::Component {
  public:
    static constexpr float kDepth = 10.0f;
    float Distance = 10.0f;

    void OnLateUpdate() override;
};

// Moves the script's camera by minus the fingers' world movement this frame; the camera moved, or null
// when nothing moved it (no camera, or a drag that began over the UI).
engine::Camera* PanTouchCamera(const engine::Component& script);
