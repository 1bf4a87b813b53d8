#include "engine/geometry/mesh_builder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>
#include <utility>

namespace engine {
namespace {
glm::vec3 faceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    return length > 0.0f ? n / length : glm::vec3(0, 1, 0);
}
} // namespace

void MeshBuilder::vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 color) {
    mesh_.indices.push_back(std::uint32_t(mesh_.positions.size()));
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
    loose_.push_back(true);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    Triangle(a, b, c, {0, 0}, {0, 0}, {0, 0}, color);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                           glm::vec4 color) {
    const glm::vec3 n = faceNormal(a, b, c);
    vertex(a, n, ua, color);
    vertex(b, n, ub, color);
    vertex(c, n, uc, color);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    Quad(a, b, c, d, {0, 0}, {0, 0}, {0, 0}, {0, 0}, color);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub,
                       glm::vec2 uc, glm::vec2 ud, glm::vec4 color) {
    Triangle(a, b, c, ua, ub, uc, color);
    Triangle(a, c, d, ua, uc, ud, color);
}

void MeshBuilder::Append(const MeshData& part, const glm::mat4& transform, glm::vec4 tint) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const std::uint32_t base = std::uint32_t(mesh_.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0, 1, 0);
        mesh_.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
        mesh_.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f));
        mesh_.colors.push_back((i < part.colors.size() ? part.colors[i] : glm::vec4(1.0f)) * tint);
    }
    loose_.resize(mesh_.positions.size(), false);
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const std::uint32_t a = base + part.indices[t], b = base + part.indices[t + 1],
                            c = base + part.indices[t + 2];
        mesh_.indices.insert(mesh_.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
}

MeshData Combine(std::initializer_list<MeshPart> parts) {
    MeshBuilder b;
    for (const MeshPart& part : parts)
        b.Append(part.mesh, part.transform, part.tint);
    MeshData combined = b.Take();
    // Where some parts have far versions, the whole has one: those parts' far versions with the rest.
    if (std::any_of(parts.begin(), parts.end(), [](const MeshPart& p) { return bool(p.mesh.farVersion); })) {
        MeshBuilder far;
        for (const MeshPart& part : parts)
            far.Append(part.mesh.farVersion ? *part.mesh.farVersion : part.mesh, part.transform, part.tint);
        combined.farVersion = std::make_shared<const MeshData>(far.Take());
    }
    return combined;
}

MeshData WithFarVersion(MeshData mesh, MeshData far) {
    mesh.farVersion = std::make_shared<const MeshData>(std::move(far));
    return mesh;
}

namespace {
// The hash of a vertex's twelve floats, -0 read as +0 so that the two zeros (equal as floats) hash
// alike.
std::uint64_t vertexHash(glm::vec3 p, glm::vec3 n, glm::vec4 c, glm::vec2 uv) {
    const float parts[] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (float f : parts) {
        h ^= std::bit_cast<std::uint32_t>(f + 0.0f);
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    return h;
}

// Vertices that agree in everything are one vertex: a flat quad then has four instead of six, which
// saves the GPU shading the same corner twice. Only the `loose` vertices (added as single triangles)
// are compared: an appended mesh was welded when it was built. The first of each stays, in its
// original order, compacted in place; an open-addressing table holds the indices of the loose
// vertices kept so far.
void weld(MeshData& mesh, const std::vector<bool>& loose) {
    const std::size_t count = mesh.positions.size();
    const std::size_t looseCount = std::size_t(std::count(loose.begin(), loose.end(), true));
    if (looseCount == 0) return;
    constexpr std::uint32_t kEmpty = ~0u;
    const std::size_t mask = std::bit_ceil(looseCount * 2 + 2) - 1;
    std::vector<std::uint32_t> slots(mask + 1, kEmpty);
    std::vector<std::uint32_t> remap(count);
    auto &p = mesh.positions, &n = mesh.normals;
    auto& c = mesh.colors;
    auto& uv = mesh.uvs;
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!loose[i]) {
            p[kept] = p[i];
            n[kept] = n[i];
            c[kept] = c[i];
            uv[kept] = uv[i];
            remap[i] = kept++;
            continue;
        }
        std::size_t slot = vertexHash(p[i], n[i], c[i], uv[i]) & mask;
        for (std::uint32_t j; (j = slots[slot]) != kEmpty; slot = (slot + 1) & mask)
            if (p[j] == p[i] && n[j] == n[i] && c[j] == c[i] && uv[j] == uv[i]) break;
        if (slots[slot] == kEmpty) {
            slots[slot] = kept;
            p[kept] = p[i];
            n[kept] = n[i];
            c[kept] = c[i];
            uv[kept] = uv[i];
            ++kept;
        }
        remap[i] = slots[slot];
    }
    p.resize(kept);
    n.resize(kept);
    c.resize(kept);
    uv.resize(kept);
    for (std::uint32_t& i : mesh.indices)
        i = remap[i];
}
} // namespace

MeshData MeshBuilder::Take() {
    MeshData mesh = std::exchange(mesh_, MeshData{});
    weld(mesh, loose_);
    loose_.clear();
    return mesh;
}

} // namespace engine
