#pragma once

#include "engine/core/component.h"
#include "engine/geometry/palette.h"

#include <glm/glm.hpp>

namespace engine {

// A ring floating `height` above its object that fills clockwise from the top as `fill` goes from 0
// to 1 (a bay's parking timer). It always turns to face the camera.
class ProgressRing : public Component {
  public:
    float fill = 0.0f;
    float radius = 1.2f;
    float thickness = 0.28f;
    float height = 3.0f;
    glm::vec4 color = palette::kAccent;
    glm::vec4 trackColor{0.1f, 0.12f, 0.18f, 0.55f}; // the unfilled part

    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
