#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box, `size` metres along the object's axes, centred on `center`.
class BoxCollider final : public Collider {
  public:
    glm::vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    std::size_t shapeKey() const override;
};

} // namespace engine
