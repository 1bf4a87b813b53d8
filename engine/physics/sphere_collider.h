/*
 * Describes a sphere by one unscaled radius; scale enters only when the shape is built.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f; // metres

    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    std::size_t shapeKey() const override;
};

} // namespace engine
