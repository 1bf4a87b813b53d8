#pragma once

#include "engine/geometry/mesh_data.h"
#include "engine/physics/collider.h"

#include <memory>

namespace engine {

// A collider made from one of our procedural meshes: its convex hull (usable on moving bodies), or
// its exact triangles (static scenery only; on a rigid body the hull is used instead).
class MeshCollider final : public Collider {
  public:
    std::shared_ptr<const MeshData> mesh;
    bool convex = false;

    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    std::size_t shapeKey() const override;
    bool isConvex() const override { return convex; }

    // The hull of the mesh's points, whatever `convex` says.
    std::unique_ptr<btCollisionShape> BuildHull(glm::vec3 scale) const;
};

} // namespace engine
