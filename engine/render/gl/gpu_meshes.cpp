/*
 * Packs mesh data into interleaved vertex buffers and keeps them in a map by mesh id. Bind() looks
 * the mesh up, calls upload() if the stored version differs, and aims the instance attributes at
 * the batch about to be drawn. Collect() drops entries whose mesh has expired, which it learns
 * from a weak pointer, so the cache does not keep meshes alive. All of it, the destructor
 * included, needs the GL context current.
 */
#include "engine/render/gl/gpu_meshes.h"

#include "engine/render/frame_plan.h"

#include <vector>

namespace engine::gl {
namespace {

// The layout the attribute pointers in upload() describe; a change here has to be matched there.
// Colours take four bytes instead of four floats.
struct PackedVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};

// Adding 0.5 rounds to nearest instead of down: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
// The clamp keeps brighter colours from wrapping round.
std::uint8_t unorm(float f) { return std::uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

} // namespace

void PointInstanceAttributes(GLuint instanceBuffer, std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(DrawInstance);
    // DrawInstance has to begin with seven vec4s. With a byteOffset of 224, attribute 6 (i = 2)
    // starts at 224 + 32 = 256. The divisor of 1 moves on once per instance instead of once per
    // vertex.
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(byteOffset + i * sizeof(glm::vec4)));
        glVertexAttribDivisor(4 + i, 1);
    }
}

GpuMeshes::~GpuMeshes() {
    for (auto& [id, e] : entries_)
        release(e);
}

void GpuMeshes::release(const Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vertices);
    glDeleteBuffers(1, &e.indices);
}

void GpuMeshes::upload(const Mesh& mesh, Entry& e) {
    const MeshData& d = mesh.data();
    std::vector<PackedVertex> packed(d.positions.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        PackedVertex& v = packed[i];
        const glm::vec3 p = d.positions[i];
        // Normals, colours and uvs may be missing or shorter than the positions; the gaps become
        // an upward normal, white and zero uvs.
        const glm::vec3 n = i < d.normals.size() ? d.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < d.colors.size() ? d.colors[i] : glm::vec4(1.0f);
        const glm::vec2 uv = i < d.uvs.size() ? d.uvs[i] : glm::vec2(0.0f);
        v = {
            {p.x, p.y, p.z}, {n.x, n.y, n.z}, {unorm(c.r), unorm(c.g), unorm(c.b), unorm(c.a)}, {uv.x, uv.y}};
    }
    // A refreshed mesh keeps its GL names and only gets new contents.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertices);
        glGenBuffers(1, &e.indices);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, uv)));
    // The index buffer binding is stored in the vertex array, so e.vao has to be bound at this
    // point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    e.indexCount = GLsizei(d.indices.size());
    e.version = mesh.version();
    e.mesh = mesh.lifetime().watch();
}

GLsizei GpuMeshes::Bind(const Mesh& mesh, GLuint instanceBuffer, std::size_t instanceByteOffset) {
    Entry& e = entries_[mesh.id()];
    // A new entry starts at version 0, so the first upload relies on the mesh's version being
    // something else.
    if (e.version != mesh.version()) upload(mesh, e);
    glBindVertexArray(e.vao);
    // Done on each call because batches of the same mesh share its vertex array but start at
    // different instances; GL 3.3 and ES 3.0 have no draw call taking a first instance.
    PointInstanceAttributes(instanceBuffer, instanceByteOffset);
    return e.indexCount;
}

void GpuMeshes::Collect() {
    std::erase_if(entries_, [](const auto& entry) {
        if (!entry.second.mesh.expired()) return false;
        release(entry.second);
        return true;
    });
}

} // namespace engine::gl
