#pragma once

#include "engine/geometry/mesh_data.h"

#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

namespace engine {

// Accumulates flat-shaded triangles into a MeshData. Every face keeps its own normal, so the low-poly
// facets stay crisp; corners shared by triangles of the same face (same position, normal, colour and
// texture coordinate) become one vertex. Appended meshes keep their vertices as they are. Every vertex carries a colour and a texture coordinate (zero
// when none is given).
class MeshBuilder {
  public:
    // a, b, c wind so that cross(b - a, c - a) points to the visible side.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                  glm::vec4 color);
    // A planar quad a-b-c-d going round its edge, wound like Triangle.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
              glm::vec2 ud, glm::vec4 color);

    // Adds another mesh moved by `transform`, its colours multiplied by `tint`. A mirroring transform
    // keeps faces pointing outwards.
    void Append(const MeshData& part, const glm::mat4& transform, glm::vec4 tint = glm::vec4(1.0f));

    std::size_t vertexCount() const { return mesh_.positions.size(); }
    MeshData Take();

  private:
    void vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 color);
    MeshData mesh_;
    std::vector<bool> loose_; // per vertex: added by Triangle, not yet welded
};

// One piece of a combined mesh: a mesh placed by a transform and tinted.
struct MeshPart {
    const MeshData& mesh;
    glm::mat4 transform{1.0f};
    glm::vec4 tint{1.0f};
};
// Joins pieces into one mesh (one draw for a whole prop), e.g.
//   Combine({{shapes::Box(...), Translate(...)}, {wheel, Translate(...)}})
MeshData Combine(std::initializer_list<MeshPart> parts);

// `mesh` with `far` as its far version (MeshData::farVersion).
MeshData WithFarVersion(MeshData mesh, MeshData far);

} // namespace engine
