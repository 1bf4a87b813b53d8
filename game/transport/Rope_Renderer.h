#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class LineRenderer;
class SceneObject;
} // namespace engine

// Draws a rope from its own object to `target`, every frame.
class Rope_Renderer : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<glm::vec3> points = std::vector<glm::vec3>(2);

    void OnUpdate() override;
};
