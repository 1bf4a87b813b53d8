#pragma once

#include "engine/core/system.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace engine {

class World;
class SceneObject;
class Collider;
class PhysicsScene;

// The physics of one world, on Bullet. The world runs PhysicsStep at a fixed step of scaled time;
// each step first takes in what game code changed (teleports, kinematic moves, new or changed
// colliders, bodies, joints and wheels), then simulates, writes the bodies' poses back to their
// transforms and finally delivers the contact call-backs that began or ended in the step.
//
// Contacts: a pair of colliders starts touching once (trigger enter, or collision start with the
// relative speed) and, for triggers, ends once (trigger exit) after staying apart for a few steps,
// so resting and jittering contacts never repeat events. A collider that is disabled, deactivated
// or destroyed leaves its contacts silently.
class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void PhysicsStep(float step) override;
    void ComponentGoingAway(Component& component) override;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    // The first collider along the ray from `origin` (the direction need not be normalised) within
    // maxDistance, on the layers of `mask`.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                 float maxDistance = kUnlimitedDistance, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::ignore);
    // The first collider a sphere of `radius` meets when swept along the ray.
    bool SphereCast(glm::vec3 origin, glm::vec3 direction, float radius, RaycastHit& hit, float maxDistance,
                    LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::ignore);
    // Every collider that overlaps the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::collide);

    // Where to draw an object this frame: its world matrix moved along with the simulated body it
    // rides on by the fraction of a step that has passed since the last one.
    glm::mat4 DrawMatrix(const SceneObject& object) const;

    // The console's simulated contacts. `a` enters, leaves or hits `b`; the physics then keeps quiet
    // about the pair until it is left again.
    void SimulateTriggerEnter(Collider& a, Collider& b);
    void SimulateTriggerExit(Collider& a, Collider& b);
    void SimulateCollision(Collider& a, Collider& b, float speed);

    std::size_t bodyCount() const;
    std::size_t contactCount() const; // pairs of colliders touching now
    long stepCount() const;

    btDiscreteDynamicsWorld& bullet();
    PhysicsScene& scene() { return *scene_; }

  private:
    std::unique_ptr<PhysicsScene> scene_;
};

// The physics of a world, created on first use.
PhysicsWorld& PhysicsOf(World& world);

} // namespace engine
