#pragma once

#include "engine/core/component.h"

// Spins its object by a fixed angle every physics step, scaled by the time scale, so it stands still
// while the game is stopped and crawls while a dialog holds it.
class RotateAnyObject : public engine::Component {
  public:
    float Speed = 0.0f; // degrees per physics step at time scale 1
    bool x = false;
    bool y = false;
    bool z = false;

    void OnPhysicsStep() override;
};
