#pragma once

#include "engine/core/registry.h"
#include "engine/physics/collider.h"

namespace engine {

// Registers the fields every collider shares, for a collider type T.
template <class T>
Reflect<T>& ColliderFields(Reflect<T>& r) {
    return r.template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<int>("layer", &T::layer)
        .template Field<LayerMask>("collidesWith", &T::collidesWith)
        .template Field<float>("friction", &T::friction)
        .template Field<float>("bounciness", &T::bounciness)
        .template Field<glm::vec3>("center", &T::center)
        .template Field<bool>("anyTouchCollides", &T::anyTouchCollides);
}

} // namespace engine
