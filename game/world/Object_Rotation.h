#pragma once

#include "engine/core/component.h"

// Spins its object about its enabled local axes at a steady rate of scaled time (signs, windmills).
class Object_Rotation : public engine::Component {
  public:
    float speed = 0.0f; // degrees per second
    bool x = false;
    bool y = false;
    bool z = false;

    void OnUpdate() override;
};
