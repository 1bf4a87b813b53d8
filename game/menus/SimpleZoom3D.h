#pragma once

#include "engine/core/component.h"

// Zooms the camera (its own object's, else the main camera) with the pinch (or the mouse wheel) by narrowing
// its field of view, late in the frame, between `Minimum` and `Maximum` degrees.
class SimpleZoom3D : public engine::Component {
  public:
    float Minimum = 10.0f;
    float Maximum = 60.0f;

    void OnLateUpdate() override;
};
