/*
 * Wraps triangles with their bounds, an id that lasts through SetData() and an optional far mesh
 * rebuilt along with them.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace engine {
namespace {
std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

Mesh::Mesh(MeshData data, std::string name)
    : data_(std::move(data)), bounds_(BoundsOf(data_)), name_(std::move(name)), id_(nextMeshId()) {
    makeFarVersion();
}

// The old far mesh is freed first, so a pointer from farVersion() does not outlive SetData(). A
// far version without indices counts as none.
void Mesh::makeFarVersion() {
    far_.reset();
    if (data_.farVersion && !data_.farVersion->indices.empty())
        far_ = std::make_unique<Mesh>(*data_.farVersion, name_);
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    bounds_ = BoundsOf(data_);
    makeFarVersion();
    ++version_;
}

MeshPtr MakeMesh(MeshData data, std::string name) {
    return std::make_shared<Mesh>(std::move(data), std::move(name));
}

} // namespace engine
