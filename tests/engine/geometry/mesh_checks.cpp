/*
 * Measures triangle meshes for tests: whether the arrays fit together, whether the surface closes,
 * and what volume and area it has. StructureProblems checks the indices and should come first, as
 * the other functions use them unchecked. IsClosed compares corners by rounded position, whereas
 * the two measures sum over triangles in double precision.
 */
#include "mesh_checks.h"

#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <tuple>

namespace engine::testing {
namespace {
using Key = std::tuple<long, long, long>;
// Vertices that are split for separate normals still share a place; rounding to 1/10000 of a unit
// makes 1.00001 and 1 the same key.
Key keyOf(glm::vec3 p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }
} // namespace

std::string StructureProblems(const MeshData& m) {
    const std::size_t n = m.positions.size();
    if (m.normals.size() != n) return "normals do not match positions";
    if (!m.colors.empty() && m.colors.size() != n) return "colours do not match positions";
    if (!m.uvs.empty() && m.uvs.size() != n) return "uvs do not match positions";
    if (m.indices.empty() || m.indices.size() % 3 != 0) return "index count is not a positive multiple of 3";
    // Has to precede the triangle loop, which indexes positions and normals with these values.
    for (std::uint32_t i : m.indices)
        if (i >= n) return "index " + std::to_string(i) + " out of range";
    for (const glm::vec3& normal : m.normals)
        if (std::fabs(glm::length(normal) - 1.0f) > 1e-3f) return "a normal is not of unit length";
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 cross = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // Ruled out before normalize, which would divide by zero.
        if (glm::length(cross) < 1e-9f) return "triangle " + std::to_string(t / 3) + " is degenerate";
        const glm::vec3 face = glm::normalize(cross);
        // A product of 0.99 allows about 8 degrees between the face and a corner's normal.
        for (std::uint32_t v : {a, b, c})
            if (glm::dot(face, m.normals[v]) < 0.99f)
                return "triangle " + std::to_string(t / 3) + " winds against its normal";
    }
    return {};
}

bool IsClosed(const MeshData& m) {
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Key from = keyOf(m.positions[m.indices[t + e]]);
            const Key to = keyOf(m.positions[m.indices[t + (e + 1) % 3]]);
            ++directed[{from, to}];
        }
    // Triangles of a fan may split an edge into pieces, so count coverage per directed pair only
    // where both directions exist; an unmatched direction means a hole or a flipped face.
    for (const auto& [edge, count] : directed) {
        // A lone triangle fails here: it has A to B but no B to A. A mesh without triangles has no
        // edges and counts as closed.
        const auto reverse = directed.find({edge.second, edge.first});
        if (reverse == directed.end() || reverse->second != count) return false;
    }
    return true;
}

double SignedVolume(const MeshData& m) {
    double volume = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                         c = m.positions[m.indices[t + 2]];
        // The signed volume of the tetrahedron from the origin to this triangle; on a closed mesh
        // the parts outside cancel, wherever the origin lies.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

double SurfaceArea(const MeshData& m) {
    double area = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                         c = m.positions[m.indices[t + 2]];
        area += glm::length(glm::cross(b - a, c - a)) * 0.5;
    }
    return area;
}

} // namespace engine::testing
