#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

// Bobs its object back and forth from its rest point along `direction`, `distance` far (in its
// parent's axes, so a hovering part of a moving aircraft bobs with it); one way
// takes 1 / `rate` seconds of scaled time. When it stops (hidden or disabled) the object goes back to
// its rest point, so switching it on and off never makes it creep.
class Hover : public engine::Component {
  public:
    bool smooth = false; // ease in and out at both ends
    glm::vec3 direction{0, 1, 0};
    float distance = 1.0f;
    float rate = 1.0f;
    glm::vec3 start{0.0f}; // not used
    glm::vec3 end{0.0f};   // not used

    void OnActivated() override;
    void OnDeactivated() override;

    // Where the motion puts the object at scaled time `time`, from rest point `rest`.
    glm::vec3 PositionAt(glm::vec3 rest, float time) const;

  private:
    engine::Routine HoverRoutine();
    glm::vec3 rest_{0.0f};
    bool moving_ = false;
};
