/*
 * Grows an empty box point by point, so a mesh without positions gives an empty box.
 */
#include "engine/geometry/bounds.h"

namespace engine {

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const glm::vec3& p : mesh.positions)
        b.Encapsulate(p);
    return b;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& transform) {
    Bounds out;
    if (local.empty()) return out;
    // Each bit picks max or min on one axis: corner 5 is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                          corner & 4 ? local.max.z : local.min.z};
        out.Encapsulate(glm::vec3(transform * glm::vec4(p, 1.0f)));
    }
    return out;
}

} // namespace engine
