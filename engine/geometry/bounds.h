#pragma once

#include "engine/geometry/mesh_data.h"

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box. An empty box has min > max.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool empty() const { return min.x > max.x; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
    void Encapsulate(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

Bounds BoundsOf(const MeshData& mesh);
// The box around `local` once moved by `transform`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& transform);

} // namespace engine
