#pragma once

// The inside of the physics world: the Bullet objects behind each collider, body, wheel and joint,
// and how they are kept in step with the scene. Only the physics library includes this.

#include "engine/physics/bullet_math.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class Collider;
class WheelCollider;
class ConfigurableJoint;
struct BodyRecord;

// What a Bullet collision object stands for (its user index says which record its user pointer is).
enum class ObjectKind : int { none = 0, collider = 1, body = 2 };

struct ColliderRecord {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::size_t shapeKey = 0;
    glm::vec3 shapeScale{1.0f};
    bool usesHull = false; // a triangle mesh on a moving body
    // The settings the Bullet objects were made with.
    bool isTrigger = false;
    int layer = 0;
    LayerMask mask = kAllLayers;
    float friction = 0.0f, bounciness = 0.0f;
    glm::vec3 center{0.0f};
    // Placement: a solid child of its owner's compound, or an object of its own (static colliders
    // and triggers). `local` is the shape's pose in the owner's body frame, or in the world.
    BodyRecord* owner = nullptr;
    int childIndex = -1;
    std::unique_ptr<btCollisionObject> object;
    Pose local;
    std::uint64_t chain = 0;
    bool placed = false;
};

struct WheelRecord {
    WheelCollider* wheel = nullptr;
    BodyRecord* owner = nullptr;
    int index = -1;             // in the owner's vehicle
    glm::vec3 connection{0.0f}; // in the owner's body frame
    std::uint64_t chain = 0;
};

// Hands a kinematic body's target pose to Bullet, which derives the body's velocity from it.
class KinematicMotion : public btMotionState {
  public:
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape; // compound of the solids, or empty
    KinematicMotion motion;
    std::vector<ColliderRecord*> solids; // in compound child order
    std::vector<ColliderRecord*> triggers;
    std::vector<WheelRecord*> wheels;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool shapeDirty = true;
    bool wheelsDirty = false;
    bool inWorld = false;
    // The settings the Bullet body was made with.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    glm::vec3 com{0.0f};
    float drag = -1.0f, angularDrag = -1.0f;
    int layer = 0;
    LayerMask mask = kAllLayers;
    // Bookkeeping
    int depth = 0;
    std::uint64_t chain = 0;
    const SceneObject* parent = nullptr; // its object's parent when last seen
    Pose previous, current; // the object's pose after the last two steps, for drawing
    btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};
    bool moveRequested = false; // MovePosition / MoveRotation since the last step
    Pose moveTarget;

    Pose BodyFromObject(const Pose& object) const { return object * Pose{com, {1, 0, 0, 0}}; }
    Pose ObjectFromBody(const Pose& bodyPose) const { return bodyPose * Pose{-com, {1, 0, 0, 0}}; }
};

struct JointRecord {
    ConfigurableJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyRecord* a = nullptr; // the joint's own body
    BodyRecord* b = nullptr; // the connected body
    std::size_t key = 0;     // the joint's settings when the constraint was made
};

class PhysicsScene {
  public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();

    World& world() { return world_; }
    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }

    // Registration by the components as they go live and dormant.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);
    void Add(ConfigurableJoint& j);
    void Remove(ConfigurableJoint& j);
    void Forget(Component& c);

    void Step(float step);
    // Brings the Bullet objects up to date with the scene (at most once a frame unless something
    // was added or removed), so that queries between steps see what game code just did.
    void SyncForQuery();

    // Queries
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers, const btCollisionObject* ignore = nullptr);
    bool SphereCast(glm::vec3 origin, glm::vec3 direction, float radius, RaycastHit& hit, float maxDistance,
                    LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);

    // Console
    void SimulateTriggerEnter(Collider& a, Collider& b);
    void SimulateTriggerExit(Collider& a, Collider& b);
    void SimulateCollision(Collider& a, Collider& b, float speed);

    // The records behind components (null when not registered).
    BodyRecord* recordOf(const Rigidbody& rb) const { return rb.record_; }
    ColliderRecord* recordOf(const Collider& c) const;
    const JointRecord* recordOf(const ConfigurableJoint& j) const;
    // The collider a Bullet object stands for, with the compound child index of a contact or hit.
    Collider* colliderAt(const btCollisionObject* object, int childIndex) const;
    const BodyRecord* bodyOfObject(const SceneObject& object) const;
    // The side a collider takes in contacts: its rigid body for a solid on one, else itself.
    std::uint32_t sideOf(const Collider& c) const;

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t contactCount() const { return contacts_.size(); }
    long stepCount() const { return steps_; }
    glm::mat4 DrawMatrix(const SceneObject& object) const;

  private:
    // Keeping Bullet in step with the scene, in the order Sync runs them.
    void sync();
    void applyBodySettings(BodyRecord& b);
    void checkCollider(ColliderRecord& r);
    void reassignOwners();
    void place(ColliderRecord& r);
    void unplace(ColliderRecord& r);
    void rebuildBody(BodyRecord& b);
    void addBodyToWorld(BodyRecord& b);
    void removeBodyFromWorld(BodyRecord& b);
    void followTransform(BodyRecord& b);
    void moveAttachedTriggers();
    void syncJoints();
    void syncWheels();
    void rebuildVehicle(BodyRecord& b);
    void pushWheelInputs(BodyRecord& b, float step);
    // After the step
    void writeBack();
    void readWheels(float step);
    void collectContacts();
    void deliver(const std::vector<ContactEvent>& events);

    BodyRecord* ownerFor(const SceneObject& object) const;
    std::uint64_t chainOf(const SceneObject& object, bool stopAtBody) const;
    Pose localPose(const ColliderRecord& r) const;
    void buildShape(ColliderRecord& r);
    std::unique_ptr<btCollisionObject> makeObject(ColliderRecord& r);
    void destroyJoint(JointRecord& j);
    void clearPairs(btCollisionObject& object);

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<WheelRecord>> wheels_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::unordered_map<const Collider*, ColliderRecord*> colliderIndex_;
    std::unordered_map<const SceneObject*, BodyRecord*> bodyIndex_;
    std::vector<BodyRecord*> writeOrder_; // parents before children
    bool topologyDirty_ = true;
    long lastSyncFrame_ = -1;
    long steps_ = 0;
    ContactTracker contacts_;
    bool delivering_ = false;
};

} // namespace engine
