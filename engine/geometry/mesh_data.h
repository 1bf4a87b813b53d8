#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Triangles of a mesh in its own space, shared by drawing and by static colliders.
// Triangles wind so that cross(b - a, c - a) points out of the solid (towards the visible side).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;     // one per position (flat-shaded meshes repeat positions)
    std::vector<glm::vec4> colors;      // vertex colours, one per position; empty means white
    std::vector<glm::vec2> uvs;         // optional, for scrolling stripe textures
    std::vector<std::uint32_t> indices; // three per triangle
    // Optional: the same thing with fewer triangles, drawn instead while it is only a few pixels across
    // on screen. Colliders ignore it.
    std::shared_ptr<const MeshData> farVersion;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace engine
