/*
 * Gives colliders their ids and their rigid body lookup, and enters them in the physics scene
 * while they are active.
 */
#include "engine/physics/collider.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <atomic>
#include <cstring>

namespace engine {
namespace {
std::atomic<std::uint32_t> nextId{1};
}

std::uint32_t NextPhysicsId() { return nextId++; }

std::size_t MixKey(std::size_t key, float value) {
    std::uint32_t bits = 0;
    // The float's raw bits are mixed, not a rounded number, so 0.5 and 0.25 feed different values
    // into the key.
    std::memcpy(&bits, &value, sizeof bits);
    return (key ^ (bits + 0x9e3779b9u + (key << 6) + (key >> 2))) * 1099511628211ull;
}

Collider::Collider() : id_(NextPhysicsId()) {}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a live body there wins over one on a
    // parent.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->isLive()) return rb;
    return nullptr;
}

void Collider::OnActivated() { PhysicsOf(world()).scene().Add(*this); }
void Collider::OnDeactivated() { PhysicsOf(world()).scene().Remove(*this); }

} // namespace engine
