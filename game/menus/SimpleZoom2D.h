#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

// Zooms an orthographic camera with the pinch (or the mouse wheel), late in the frame.
class SimpleZoom2D : public engine::Component {
  public:
    float Minimum = 10.0f;
    float Maximum = 60.0f;
    engine::Ref<engine::Camera> cam;

    void OnLateUpdate() override;
};
