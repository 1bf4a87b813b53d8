#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

// Spins its object about `direction` (its own axes) at `rate` degrees a second of scaled time: rotors,
// turntables, a camera pivot.
class Rotate : public engine::Component {
  public:
    glm::vec3 direction{0, 1, 0};
    float rate = 30.0f;

    void OnUpdate() override;
};
