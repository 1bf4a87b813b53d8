#pragma once

#include "engine/geometry/bounds.h"
#include "engine/geometry/mesh_data.h"
#include "engine/render/gpu_lifetime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Triangles ready to draw: the mesh data plus its bounds and an identity the drawing code caches its
// GPU copy under. Share one Mesh among every object that looks the same; that is what lets the
// renderer draw them all in one call.
class Mesh {
  public:
    explicit Mesh(MeshData data, std::string name = {});

    const std::string& name() const { return name_; }
    const MeshData& data() const { return data_; }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t id() const { return id_; }
    // The cheaper stand-in made from the data's farVersion, null when it has none.
    const Mesh* farVersion() const { return far_.get(); }
    // Replacing the triangles bumps the version, so the GPU copy is refreshed.
    void SetData(MeshData data);
    std::uint64_t version() const { return version_; }
    const GpuLifetime& lifetime() const { return lifetime_; }

  private:
    void makeFarVersion();

    MeshData data_;
    std::unique_ptr<Mesh> far_;
    Bounds bounds_;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    GpuLifetime lifetime_;
};

using MeshPtr = std::shared_ptr<Mesh>;

MeshPtr MakeMesh(MeshData data, std::string name = {});

} // namespace engine
