#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

// A looping hint: while live, the object glides `offset` canvas units away and back, again and again.
// Disabling it stops the motion and puts the object back where it started.
class HintAnimation : public engine::Component {
  public:
    glm::vec2 offset{60.0f, 0.0f};
    float seconds = 0.7f; // one way

    void OnActivated() override;
    void OnDeactivated() override;

  private:
    glm::vec3 start_{0.0f};
};
