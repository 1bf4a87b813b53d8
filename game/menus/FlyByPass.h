#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// One aircraft's pass in the hangar's fly-by: shown while the fly-by runs, it comes in from far out
// over the water in a wide descending curve, slows to a hover over the pad and sets down, nose into
// its path. Shown on the display stand, it stays where it stands.
class FlyByPass : public engine::Component {
  public:
    glm::vec3 approach{-150.0f, 55.0f, 140.0f}; // where the pass begins, from the stand
    float hoverHeight = 9.0f;                   // over the pad, before it sets down
    float arriveSeconds = 17.0f;                // at the hover point (the gear comes down)
    float landSeconds = 25.0f;                  // on the pad

    void OnActivated() override;
    void OnDeactivated() override;
    void OnUpdate() override;

    // The pass's pose at `t` seconds from the stand's point `stand`: position and heading (degrees).
    glm::vec4 PoseAt(glm::vec3 stand, float t) const;

  private:
    glm::vec3 stand_{0.0f};
    glm::quat standRotation_{1, 0, 0, 0};
    float elapsed_ = 0.0f;
    bool flying_ = false;
};
