#pragma once

#include "engine/core/component.h"
#include "engine/physics/layers.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

class btCollisionShape;

namespace engine {

class Rigidbody;

// A collision volume on a scene object: solid, or a trigger volume that only reports what enters
// and leaves it. A collider belongs to the nearest live rigid body on its object or above it; with
// none it is static. Field changes are picked up at the next physics step.
class Collider : public Component {
  public:
    Collider();

    bool isTrigger = false;
    int layer = kLayerDefault;           // 0-31; solid colliders of one body share the first one's layer
    LayerMask collidesWith = kAllLayers; // layers this collider meets (both sides must agree)
    float friction = 0.6f;               // Coulomb coefficient
    float bounciness = 0.0f;             // restitution, 0-1
    glm::vec3 center{0.0f};              // offset of the shape in its object's space, metres
    // A solid touch starts a collision however slowly the shapes meet (a person walked into), not
    // only a knock.
    bool anyTouchCollides = false;

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Stable and increasing in creation order: contact events and queries are ordered by it.
    std::uint32_t id() const { return id_; }

    // For the physics world: the shape at this scale, and a key that changes with its parameters.
    virtual std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const = 0;
    virtual std::size_t shapeKey() const = 0;
    virtual bool isConvex() const { return true; }

    void OnActivated() override;
    void OnDeactivated() override;

  private:
    std::uint32_t id_;
};

// Ids of colliders and rigid bodies come from one sequence, in creation order.
std::uint32_t NextPhysicsId();

// Mixes a value into a shape key.
std::size_t MixKey(std::size_t key, float value);

} // namespace engine
