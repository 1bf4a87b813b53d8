/*
 * Builds a Bullet capsule from the collider's radius, height and axis under the object's scale,
 * and registers the type for reflection.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/collider_reflect.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(glm::vec3 scale) const {
    const int axis = std::clamp(direction, 0, 2);
    const float along = scale[axis];
    // A capsule's cross-section stays round, so the larger of the two other scales sets the
    // radius. The modulo picks those axes: for axis 2 they are 0 and 1.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(radius * across, 0.005f);
    // Bullet's height leaves out the end caps: height 2 and radius 0.5 give a cylinder of 1. When
    // the caps use up the whole height it is 0, leaving a sphere.
    const float cylinder = std::max(height * along - 2.0f * r, 0.0f);
    switch (axis) {
    case x:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case z:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

std::size_t CapsuleCollider::shapeKey() const {
    // The 3 differs from the box's starting value of 1, so equal numbers in the two types do not
    // start from the same key.
    return MixKey(MixKey(MixKey(3, radius), height), float(direction));
}

namespace {
auto reflected = Reflect<CapsuleCollider>("CapsuleCollider");
const auto& registered = ColliderFields(reflected)
                             .Field("radius", &CapsuleCollider::radius)
                             .Field("height", &CapsuleCollider::height)
                             .Field("direction", &CapsuleCollider::direction);
} // namespace

} // namespace engine
