/*
 * Presents the physics of a world to the rest of the engine by passing calls on to the
 * PhysicsScene it owns. It keeps no physics state of its own, so step, queries and counters all
 * answer from that one scene. PhysicsOf is the way in: it finds the world's system or adds it.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<PhysicsScene>(world)) {}
// Defined here because the header only forward-declares PhysicsScene, and the unique_ptr needs the
// full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float step) { scene_->Step(step); }
void PhysicsWorld::ComponentGoingAway(Component& component) { scene_->Forget(component); }

// Gravity lives in the Bullet world alone; these two only convert between glm and Bullet vectors.
glm::vec3 PhysicsWorld::gravity() const { return ToGlm(scene_->bullet().getGravity()); }
void PhysicsWorld::setGravity(glm::vec3 gravity) { scene_->bullet().setGravity(ToBt(gravity)); }

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    return scene_->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool PhysicsWorld::SphereCast(glm::vec3 origin, glm::vec3 direction, float radius, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    return scene_->SphereCast(origin, direction, radius, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    return scene_->OverlapSphere(center, radius, mask, triggers);
}

glm::mat4 PhysicsWorld::DrawMatrix(const SceneObject& object) const { return scene_->DrawMatrix(object); }

void PhysicsWorld::SimulateTriggerEnter(Collider& a, Collider& b) { scene_->SimulateTriggerEnter(a, b); }
void PhysicsWorld::SimulateTriggerExit(Collider& a, Collider& b) { scene_->SimulateTriggerExit(a, b); }
void PhysicsWorld::SimulateCollision(Collider& a, Collider& b, float speed) {
    scene_->SimulateCollision(a, b, speed);
}

std::size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }
std::size_t PhysicsWorld::contactCount() const { return scene_->contactCount(); }
long PhysicsWorld::stepCount() const { return scene_->stepCount(); }
// The reference points into the owned scene and is valid only as long as this system lives.
btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return scene_->bullet(); }

PhysicsWorld& PhysicsOf(World& world) {
    // Looking first keeps it to one system per world, so repeated calls share the same scene.
    if (auto* system = world.system<PhysicsWorld>()) return *system;
    return world.AddSystem<PhysicsWorld>(world);
}

} // namespace engine
