/*
 * Builds the Bullet sphere for a collider from its radius and its object's scale, and registers
 * the radius for reflection.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/collider_reflect.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(glm::vec3 scale) const {
    const float s = std::max(scale.x, std::max(scale.y, scale.z));
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(radius * s, 0.005f));
}

std::size_t SphereCollider::shapeKey() const { return MixKey(2, radius); }

namespace {
auto reflected = Reflect<SphereCollider>("SphereCollider");
const auto& registered = ColliderFields(reflected).Field("radius", &SphereCollider::radius);
} // namespace

} // namespace engine
