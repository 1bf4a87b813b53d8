#include "engine/geometry/mesh_builder.h"

#include <algorithm>
#include <unordered_map>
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
// Vertices that agree in everything are one vertex: a flat quad then has four instead of six, which
// saves the GPU shading the same corner twice.
void weld(MeshData& mesh) {
    struct Key {
        glm::vec3 p, n;
        glm::vec4 c;
        glm::vec2 uv;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            const float parts[] = {k.p.x, k.p.y, k.p.z, k.n.x, k.n.y,  k.n.z,
                                   k.c.r, k.c.g, k.c.b, k.c.a, k.uv.x, k.uv.y};
            std::size_t h = 1469598103934665603ull;
            for (float f : parts)
                h = (h ^ std::hash<float>{}(f)) * 1099511628211ull;
            return h;
        }
    };
    std::unordered_map<Key, std::uint32_t, Hash> seen;
    seen.reserve(mesh.positions.size());
    MeshData out;
    std::vector<std::uint32_t> remap(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Key k{mesh.positions[i], mesh.normals[i], mesh.colors[i], mesh.uvs[i]};
        auto [it, added] = seen.try_emplace(k, std::uint32_t(out.positions.size()));
        if (added) {
            out.positions.push_back(k.p);
            out.normals.push_back(k.n);
            out.colors.push_back(k.c);
            out.uvs.push_back(k.uv);
        }
        remap[i] = it->second;
    }
    out.indices.reserve(mesh.indices.size());
    for (std::uint32_t i : mesh.indices)
        out.indices.push_back(remap[i]);
    mesh = std::move(out);
}
} // namespace

MeshData MeshBuilder::Take() {
    MeshData mesh = std::exchange(mesh_, MeshData{});
    weld(mesh);
    return mesh;
}

} // namespace engine
