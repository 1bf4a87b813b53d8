#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A line through points, drawn as a flat ribbon that turns to face the camera (a tow rope, a guide
// line). Width and colour run from the first point to the last.
class LineRenderer : public Component {
  public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool useWorldSpace = true; // false: the points are in the object's own space
    MaterialPtr material;      // null: plain unlit colour

    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int count);
    void SetPosition(int index, glm::vec3 position);
    void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
    // The points in world space.
    void WorldPoints(std::vector<glm::vec3>& out) const;

    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
