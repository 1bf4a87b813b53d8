#pragma once

#include "engine/core/component.h"

// SimplePan, then the camera kept inside a box (world coordinates, per axis).
class SimplePanClamp : public engine::Component {
  public:
    float Distance = 10.0f; // not read: the pan's depth is fixed
    float MinX = -5.0f, MaxX = 5.0f;
    float MinY = -5.0f, MaxY = 5.0f;
    float MinZ = -5.0f, MaxZ = 5.0f;

    void OnLateUpdate() override;
};
