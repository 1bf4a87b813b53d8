#pragma once

#include "engine/render/mesh.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine::gl {

// GPU copies of meshes, made the first time a mesh is drawn, refreshed when its version changes and
// freed once the mesh is gone. Each mesh has a vertex array whose instance attributes read the shared
// instance buffer; Bind() points them at the batch's first instance.
class GpuMeshes {
  public:
    ~GpuMeshes();
    // Binds the mesh's vertex array with the instance attributes at `instanceByteOffset` of the
    // instance buffer. Returns the index count to draw.
    GLsizei Bind(const Mesh& mesh, GLuint instanceBuffer, std::size_t instanceByteOffset);
    // Frees the copies of meshes that are gone.
    void Collect();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const void> mesh;
    };
    void upload(const Mesh& mesh, Entry& e);
    static void release(const Entry& e);
    std::unordered_map<std::uint64_t, Entry> entries_;
};

// Points attributes 4-10 of the bound vertex array at instance data starting at `byteOffset`.
void PointInstanceAttributes(GLuint instanceBuffer, std::size_t byteOffset);

} // namespace engine::gl
