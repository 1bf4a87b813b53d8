/*
 * Builds the Bullet shape for a mesh: a convex hull of its points, or a triangle mesh with a
 * search tree. The scale is baked into the vertices, so a new scale needs a new shape. Where there
 * is nothing to build from, a tiny sphere is returned, so callers get a shape in either case.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_reflect.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

// The triangles a mesh shape reads, kept alive as long as the shape (base classes are built in
// order, so the storage exists before the shape that points into it).
struct TriangleStorage {
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btTriangleInfoMap> edges = std::make_unique<btTriangleInfoMap>();
};

class OwnedMeshShape : private TriangleStorage, public btBvhTriangleMeshShape {
  public:
    // Bullet's mesh shape only points at its triangles and edge map. As a base listed first, the
    // storage is also destroyed last, after the shape that uses it.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStorage{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {
        btGenerateInternalEdgeInfo(this, edges.get());
    }
};

// Something to collide with when a mesh has no triangles: a point-sized sphere.
std::unique_ptr<btCollisionShape> placeholder() { return std::make_unique<btSphereShape>(0.005f); }

} // namespace

std::unique_ptr<btCollisionShape> MeshCollider::BuildHull(glm::vec3 scale) const {
    if (!mesh || mesh->positions.empty()) return placeholder();
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update for each point, so recalcLocalAabb must follow the
    // loop.
    for (glm::vec3 p : mesh->positions)
        hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(0.01f);
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(glm::vec3 scale) const {
    if (convex) return BuildHull(scale);
    if (!mesh || mesh->triangleCount() == 0) return placeholder();
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& p = mesh->positions;
    // An incomplete last triangle is left out: 7 indices give two triangles. Adding 2 to i, rather
    // than subtracting from the size, also keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        if (a >= p.size() || b >= p.size() || c >= p.size()) continue;
        triangles->addTriangle(ToBt(p[a] * scale), ToBt(p[b] * scale), ToBt(p[c] * scale), true);
    }
    // All triangles may have been skipped for bad indices, so the count is checked again here.
    if (triangles->getNumTriangles() == 0) return placeholder();
    return std::make_unique<OwnedMeshShape>(std::move(triangles));
}

std::size_t MeshCollider::shapeKey() const {
    const auto address = reinterpret_cast<std::uintptr_t>(mesh.get());
    // A float holds 24-bit integers exactly, so the address is split there to keep its low bits
    // from being rounded away.
    return MixKey(MixKey(MixKey(4, float(address & 0xffffff)), float(address >> 24)), convex ? 1.0f : 0.0f);
}

namespace {
// ColliderFields takes a non-const reference, so the builder needs a variable of its own, defined
// before the line that uses it.
auto reflected = Reflect<MeshCollider>("MeshCollider");
const auto& registered = ColliderFields(reflected).Field("convex", &MeshCollider::convex);
} // namespace

} // namespace engine
