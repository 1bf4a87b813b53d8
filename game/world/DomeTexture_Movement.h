#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
}

// Scrolls the texture of a sky dome round the horizon (drifting clouds).
class DomeTexture_Movement : public engine::Component {
  public:
    float speed = 0.1f;     // texture widths per second
    glm::vec2 offset{0.0f}; // the texture offset now; x wraps at 1
    engine::Ref<engine::MeshRenderer> rend;

    void OnUpdate() override;
};
