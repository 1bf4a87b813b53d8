#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule along one of the object's axes; `height` is the whole length, end caps included.
class CapsuleCollider final : public Collider {
  public:
    enum Axis { x = 0, y = 1, z = 2 };

    float radius = 0.5f; // metres
    float height = 2.0f; // metres
    int direction = y;

    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    std::size_t shapeKey() const override;
};

} // namespace engine
