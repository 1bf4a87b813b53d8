#pragma once

#include "engine/render/mesh.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <unordered_map>

namespace engine::gl {

// GPU copies of meshes, made the first time a mesh is drawn and refreshed when its version changes.
// Each mesh has a vertex array whose instance attributes read the shared instance buffer; Bind()
// points them at the batch's first instance.
class GpuMeshes {
  public:
    ~GpuMeshes();
    // Binds the mesh's vertex array with the instance attributes at `instanceByteOffset` of the
    // instance buffer. Returns the index count to draw.
    GLsizei Bind(const Mesh& mesh, GLuint instanceBuffer, std::size_t instanceByteOffset);
    // Frees the copies of meshes not drawn for `frames` frames (their Mesh may be long gone).
    void Collect(std::uint64_t frame, std::uint64_t frames = 300);
    std::uint64_t frame = 0;
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    void upload(const Mesh& mesh, Entry& e);
    std::unordered_map<std::uint64_t, Entry> entries_;
};

// Points attributes 4-10 of the bound vertex array at instance data starting at `byteOffset`.
void PointInstanceAttributes(GLuint instanceBuffer, std::size_t byteOffset);

} // namespace engine::gl
