/*
 * Builds a Bullet box from the collider's size and the object's scale, and registers the type and
 * its field for reflection during static initialisation.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_reflect.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(glm::vec3 scale) const {
    // Bullet takes half extents. The absolute value handles mirrored scales, and the minimum keeps
    // a flat box 1 cm thick.
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(0.005f));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The margin stays within half the smallest half extent: a box 0.1 m thick has a half extent
    // of 0.05 and gets 0.025, not 0.04.
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

std::size_t BoxCollider::shapeKey() const { return MixKey(MixKey(MixKey(1, size.x), size.y), size.z); }

namespace {
auto reflected = Reflect<BoxCollider>("BoxCollider");
const auto& registered = ColliderFields(reflected).Field("size", &BoxCollider::size);
} // namespace

} // namespace engine
