#pragma once

#include "engine/core/component.h"

// Keeps the mini-map's camera over the flat map model, straight above the point that corresponds to
// the mini-map's centre, turned as the mini-map turns (the centre's heading up the map, or north up).
// The model lies `modelDepth` below the world, so the camera sees the model and nothing of the world.
class MiniMapFollower : public engine::Component {
  public:
    float modelDepth = -2000.0f; // height of the model's ground
    float height = 100.0f;       // the camera's height above the model

    void OnLateUpdate() override;
};
