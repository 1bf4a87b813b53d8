/*
 * Mirrors scene components as Bullet objects and keeps the two in agreement. Adding a component
 * makes a record; sync then builds or corrects the Bullet side by comparing settings and transform
 * hashes kept in the records with the components' present values. A solid collider under a rigid
 * body becomes a child of that body's compound shape, while triggers and bodiless colliders get
 * collision objects of their own. topologyDirty_ asks for owners to be found again and shapeDirty
 * for a compound to be rebuilt, so the passes in sync depend on their order. Bullet points back at
 * the records, which must outlive its use of them.
 */
#include "engine/physics/physics_scene.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/wheel_collider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
constexpr int kSolverIterations = 20;

// Keeps internal triangle edges of static meshes from bumping what slides over them.
bool adjustEdgeContacts(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                        const btCollisionObjectWrapper* b, int partB, int indexB) {
    // During this callback a mesh shows up as the single triangle being tested.
    // btAdjustInternalEdgeContacts expects the triangle's side first, so the second branch swaps
    // the objects and passes the part and index of b.
    if (a->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
    else if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
    return false;
}

// The multiply makes the result depend on order, so the same values mixed in another sequence give
// another hash.
std::uint64_t mixHash(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

// Decides which pairs of Bullet objects are worth a look: layers, a body's own triggers, and
// nothing between two things that cannot move unless a trigger is involved.
class PairFilter : public btOverlapFilterCallback {
  public:
    // Bullet asks this when a pair first overlaps and keeps the accepted pair, so a later change
    // of layer, mask, owner or parent takes effect only once the object has been removed and added
    // again. With this callback set, Bullet's own group and mask test is bypassed, which is why
    // objects are added with AllFilter.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const Side sa = sideOf(a), sb = sideOf(b);
        if (sa.body && sa.body == sb.body) return false;
        if (sa.body && sb.body && nested(*sa.body, *sb.body)) return false;
        // Both sides must agree: if a's mask includes b's layer but b's mask leaves out a's layer,
        // the pair is dropped.
        if (!InMask(sa.mask, sb.layer) || !InMask(sb.mask, sa.layer)) return false;
        // Two colliders without a body are dropped here even when one is a trigger. A kinematic
        // body against a bodiless trigger gets past this line, and past the next one because of
        // the trigger.
        if (!sa.body && !sb.body) return false;
        if (!sa.dynamic && !sb.dynamic && !sa.trigger && !sb.trigger) return false;
        return true;
    }

  private:
    // A body riding below another one (a load on its carrier) does not collide with it.
    static bool nested(const BodyRecord& a, const BodyRecord& b) {
        const SceneObject& oa = a.rb->sceneObject();
        const SceneObject& ob = b.rb->sceneObject();
        return oa.IsChildOf(ob) || ob.IsChildOf(oa);
    }
    struct Side {
        const BodyRecord* body = nullptr;
        bool dynamic = false;
        bool trigger = false;
        int layer = 0;
        LayerMask mask = kAllLayers;
    };
    static Side sideOf(const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == int(ObjectKind::body)) {
            const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
            // A body answers with one layer and mask for its whole compound, the ones rebuildBody
            // took from its first solid.
            return {b, !b->kinematic, false, b->layer, b->mask};
        }
        if (o->getUserIndex() == int(ObjectKind::collider)) {
            const auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
            s.body = r->owner;
            s.dynamic = r->owner && !r->owner->kinematic && !r->isTrigger;
            s.trigger = r->isTrigger;
            s.layer = r->layer;
            s.mask = r->mask;
        }
        return s;
    }
};

} // namespace

PhysicsScene::PhysicsScene(World& world) : world_(world) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    dynamics_->setGravity(btVector3(0, kGravity, 0));
    dynamics_->getSolverInfo().m_numIterations = kSolverIterations;
    // Bullet then refreshes the bounds of active objects only, so code here that moves a static or
    // sleeping object must call updateSingleAabb itself.
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // This is a global of the Bullet library, shared by every scene in the process. Bullet calls
    // it just for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which makeObject sets on triangle
    // meshes.
    gContactAddedCallback = adjustEdgeContacts;
}

// Members are destroyed in reverse order of declaration, so the records and their Bullet objects
// go before dynamics_. Everything must therefore leave the world here first: constraints before
// the bodies they join, and a vehicle before its chassis body.
PhysicsScene::~PhysicsScene() {
    for (auto& j : joints_)
        destroyJoint(*j);
    for (auto& b : bodies_) {
        if (b->vehicle) dynamics_->removeAction(b->vehicle.get());
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
        b->rb->record_ = nullptr;
    }
    for (auto& r : colliders_)
        if (r->object) dynamics_->removeCollisionObject(r->object.get());
}

// ---- registration --------------------------------------------------------------------------------

void PhysicsScene::Add(Collider& c) {
    // A second Add is ignored. The new record has placed == false, which makes reassignOwners give
    // it an owner and a Bullet object at the next sync.
    if (colliderIndex_.count(&c)) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &c;
    colliderIndex_[&c] = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
}

void PhysicsScene::Remove(Collider& c) {
    auto it = colliderIndex_.find(&c);
    if (it == colliderIndex_.end()) return;
    ColliderRecord* r = it->second;
    // Must come while the record and its shape are still alive, because the world or the owner's
    // compound points at them.
    unplace(*r);
    contacts_.Forget(c);
    for (auto& w : wheels_)
        if (w->wheel->groundCollider_ == &c) w->wheel->groundCollider_ = nullptr;
    colliderIndex_.erase(it);
    std::erase_if(colliders_, [r](const auto& p) { return p.get() == r; });
}

void PhysicsScene::Add(Rigidbody& rb) {
    if (rb.record_) return;
    auto record = std::make_unique<BodyRecord>();
    record->rb = &rb;
    rb.record_ = record.get();
    bodyIndex_[&rb.sceneObject()] = record.get();
    bodies_.push_back(std::move(record));
    topologyDirty_ = true;
}

// Takes the body out of Bullet and detaches everything that points at its record, which is freed
// near the end. The colliders, wheels and joints keep their own records and can be attached again
// later.
void PhysicsScene::Remove(Rigidbody& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    // Keeps the motion across a removal: rebuildBody starts a newly created body from these
    // pending velocities, so a body that is removed and added again carries on at its old speed.
    if (b->body) {
        rb.pendingVelocity_ = ToGlm(b->body->getLinearVelocity());
        rb.pendingAngularVelocity_ = ToGlm(b->body->getAngularVelocity());
    }
    for (auto& j : joints_)
        if (j->a == b || j->b == b) destroyJoint(*j);
    if (b->vehicle) dynamics_->removeAction(b->vehicle.get());
    b->vehicle.reset();
    for (WheelRecord* w : b->wheels)
        w->owner = nullptr;
    // Its colliders go static (or to a body above) at the next sync.
    for (auto* list : {&b->solids, &b->triggers})
        for (ColliderRecord* r : *list) {
            // Done by hand because unplace would erase from the very list being walked and would
            // rebuild the departing body for each solid. Solids have no object of their own;
            // clearing placed is what gets both kinds placed again.
            if (r->object) dynamics_->removeCollisionObject(r->object.get());
            r->object.reset();
            r->owner = nullptr;
            r->childIndex = -1;
            r->placed = false;
        }
    if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
    contacts_.ForgetSide(rb.id());
    rb.record_ = nullptr;
    bodyIndex_.erase(&rb.sceneObject());
    // writeOrder_ holds raw pointers and is refilled only by reassignOwners, so a stale entry
    // would be followed after the record is freed.
    std::erase(writeOrder_, b);
    std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
    topologyDirty_ = true;
}

void PhysicsScene::Add(WheelCollider& w) {
    for (auto& r : wheels_)
        if (r->wheel == &w) return;
    auto record = std::make_unique<WheelRecord>();
    record->wheel = &w;
    wheels_.push_back(std::move(record));
    topologyDirty_ = true;
}

void PhysicsScene::Remove(WheelCollider& w) {
    auto it = std::find_if(wheels_.begin(), wheels_.end(), [&](const auto& r) { return r->wheel == &w; });
    if (it == wheels_.end()) return;
    if (BodyRecord* owner = (*it)->owner) {
        std::erase(owner->wheels, it->get());
        rebuildVehicle(*owner); // the vehicle must not keep a wheel whose component is going
    }
    w.grounded_ = false;
    wheels_.erase(it);
}

// Leaves topologyDirty_ alone, since a joint changes no collider's owner; syncJoints gets to see
// the record at the next sync.
void PhysicsScene::Add(ConfigurableJoint& j) {
    for (auto& r : joints_)
        if (r->joint == &j) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &j;
    joints_.push_back(std::move(record));
}

void PhysicsScene::Remove(ConfigurableJoint& j) {
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](const auto& r) { return r->joint == &j; });
    if (it == joints_.end()) return;
    destroyJoint(**it);
    joints_.erase(it);
}

void PhysicsScene::Forget(Component& c) {
    if (auto* collider = dynamic_cast<Collider*>(&c))
        Remove(*collider);
    else if (auto* rb = dynamic_cast<Rigidbody*>(&c))
        Remove(*rb);
    else if (auto* wheel = dynamic_cast<WheelCollider*>(&c))
        Remove(*wheel);
    else if (auto* joint = dynamic_cast<ConfigurableJoint*>(&c))
        Remove(*joint);
}

ColliderRecord* PhysicsScene::recordOf(const Collider& c) const {
    auto it = colliderIndex_.find(&c);
    return it == colliderIndex_.end() ? nullptr : it->second;
}

const JointRecord* PhysicsScene::recordOf(const ConfigurableJoint& j) const {
    for (const auto& r : joints_)
        if (r->joint == &j) return r.get();
    return nullptr;
}

// Turns a Bullet hit back into a component. childIndex can index solids directly because
// rebuildBody adds the compound's children in that order. With an unusable index such as -1, a
// body with one solid still has a clear answer, while a body with two gives null.
Collider* PhysicsScene::colliderAt(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == int(ObjectKind::collider))
        return static_cast<const ColliderRecord*>(object->getUserPointer())->collider;
    if (object->getUserIndex() == int(ObjectKind::body)) {
        const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
        if (childIndex >= 0 && std::size_t(childIndex) < b->solids.size())
            return b->solids[childIndex]->collider;
        if (b->solids.size() == 1) return b->solids.front()->collider;
    }
    return nullptr;
}

// Uses the trigger setting as last placed, so the answer matches what Bullet was given even if the
// component has changed since. A collider without a record is judged from the component itself.
std::uint32_t PhysicsScene::sideOf(const Collider& c) const {
    const ColliderRecord* r = recordOf(c);
    if (r && r->owner && !r->isTrigger) return r->owner->rb->id();
    if (!r && !c.isTrigger)
        if (const Rigidbody* rb = c.attachedRigidbody()) return rb->id();
    return c.id();
}

const BodyRecord* PhysicsScene::bodyOfObject(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto it = bodyIndex_.find(o); it != bodyIndex_.end()) return it->second;
    return nullptr;
}

// ---- keeping Bullet in step with the scene --------------------------------------------------------

void PhysicsScene::SyncForQuery() {
    // Once a sync has run in this frame, a transform moved afterwards is not picked up here until
    // the frame count advances, unless topologyDirty_ is set.
    if (topologyDirty_ || lastSyncFrame_ != world_.time().frameCount) sync();
}

// The order matters. Body settings come first because a new centre of mass dirties the shape;
// checkCollider may raise topologyDirty_, so owners are reassigned after it; both can leave
// compounds dirty, so rebuilding follows. Triggers are moved last among these, from poses that
// followTransform has settled.
void PhysicsScene::sync() {
    lastSyncFrame_ = world_.time().frameCount;
    for (auto& b : bodies_)
        applyBodySettings(*b);
    for (auto& r : colliders_)
        if (r->placed) checkCollider(*r);
    if (topologyDirty_) reassignOwners();
    // Waiting until the solids have been placed means a body that gained five of them is rebuilt
    // once here, not five times.
    for (auto& b : bodies_)
        if (b->shapeDirty) rebuildBody(*b);
    for (BodyRecord* b : writeOrder_)
        followTransform(*b);
    moveAttachedTriggers();
    syncJoints();
    syncWheels();
}

// Finds the nearest registered body, starting at the object itself. Null means that a collider
// there stands in the world on its own.
BodyRecord* PhysicsScene::ownerFor(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto it = bodyIndex_.find(o); it != bodyIndex_.end()) return it->second;
    return nullptr;
}

// Hashes the path from an object up to the root, so a changed value reveals a move or a new parent
// without comparing matrices. With stopAtBody the body's identity is mixed in but not its version:
// for a collider under a hinge under a car body, moving the hinge changes the hash, while driving
// the car does not.
std::uint64_t PhysicsScene::chainOf(const SceneObject& object, bool stopAtBody) const {
    std::uint64_t h = 1469598103934665603ull;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        h = mixHash(h, reinterpret_cast<std::uintptr_t>(o));
        if (stopAtBody && bodyIndex_.count(o)) break;
        h = mixHash(h, o->transform().version());
    }
    return h;
}

// The centre goes through TransformPoint, so it picks up the object's scale. The body frame sits
// at the centre of mass, not at the object's origin: with com (0, -0.5, 0) and a collider centred
// on the unrotated body's origin, the local position is (0, 0.5, 0).
Pose PhysicsScene::localPose(const ColliderRecord& r) const {
    const Transform& t = r.collider->transform();
    const Pose world{t.TransformPoint(r.collider->center), t.rotation()};
    if (!r.owner) return world;
    const Transform& ot = r.owner->rb->transform();
    const Pose bodyFrame = r.owner->BodyFromObject({ot.position(), ot.rotation()});
    return bodyFrame.Inverse() * world;
}

// Replaces r.shape and frees the old one, so no compound or collision object may still be using
// it. Bullet's triangle mesh shape is for static geometry, hence the hull for a mesh that has an
// owner.
void PhysicsScene::buildShape(ColliderRecord& r) {
    const Collider& c = *r.collider;
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    r.usesHull = r.owner && !c.isConvex();
    if (r.usesHull) {
        // One flag for the whole process: the first such mesh is logged and later ones are silent.
        static bool warned = false;
        if (!warned)
            Log::Warning("the triangle mesh collider on " + c.sceneObject().name() +
                         " moves with a rigid body, so its convex hull is used");
        warned = true;
        // The cast relies on a collider that reports itself as not convex being a MeshCollider.
        r.shape = static_cast<const MeshCollider&>(c).BuildHull(scale);
    } else {
        r.shape = c.BuildShape(scale);
    }
    r.shapeKey = c.shapeKey();
    r.shapeScale = scale;
}

std::unique_ptr<btCollisionObject> PhysicsScene::makeObject(ColliderRecord& r) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.shape.get());
    int flags = 0;
    if (r.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r.owner) {
        // The object is carried along by moveAttachedTriggers, so it is kinematic and kept from
        // falling asleep.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    if (r.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(flags);
    object->setFriction(r.friction);
    object->setRestitution(r.bounciness);
    object->setUserPointer(&r);
    object->setUserIndex(int(ObjectKind::collider));
    // For an owned collider local is relative to the body frame, so the owner's Bullet body must
    // already exist; without an owner local is already the world pose.
    const Pose world = r.owner ? Pose::FromBt(r.owner->body->getWorldTransform()) * r.local : r.local;
    object->setWorldTransform(world.ToBt());
    object->setInterpolationWorldTransform(world.ToBt());
    return object;
}

void PhysicsScene::place(ColliderRecord& r) {
    const Collider& c = *r.collider;
    r.isTrigger = c.isTrigger;
    // Keeps the layer within 0 to 31, so 33 becomes 1. checkCollider masks in the same way,
    // otherwise such a layer would look changed at every sync.
    r.layer = c.layer & 31;
    r.mask = c.collidesWith;
    r.friction = c.friction;
    r.bounciness = c.bounciness;
    r.center = c.center;
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    const bool wantHull = r.owner && !c.isConvex();
    // The shape survives a new placement when its kind, key and scale are unchanged, so a new
    // friction value does not cost a new mesh shape.
    if (!r.shape || r.usesHull != wantHull || r.shapeKey != c.shapeKey() || r.shapeScale != scale)
        buildShape(r);
    r.local = localPose(r);
    r.chain = chainOf(c.sceneObject(), true);
    if (r.owner && !r.owner->body) rebuildBody(*r.owner); // its frame is needed below
    if (r.isTrigger || !r.owner) {
        r.object = makeObject(r);
        dynamics_->addCollisionObject(r.object.get(), btBroadphaseProxy::AllFilter,
                                      btBroadphaseProxy::AllFilter);
        if (r.owner) r.owner->triggers.push_back(&r);
    } else {
        r.owner->solids.push_back(&r);
        // The solid joins the compound later, in rebuildBody; until then its childIndex stays -1.
        r.owner->shapeDirty = true;
    }
    r.placed = true;
}

// Relies on r.owner still being the old owner, so callers must change the owner afterwards, as
// reassignOwners does.
void PhysicsScene::unplace(ColliderRecord& r) {
    if (!r.placed) return;
    if (r.object) {
        dynamics_->removeCollisionObject(r.object.get());
        r.object.reset();
        if (r.owner) std::erase(r.owner->triggers, &r);
    } else if (r.owner) {
        std::erase(r.owner->solids, &r);
        rebuildBody(*r.owner); // at once: the compound must let go of the shape
    }
    r.childIndex = -1;
    r.placed = false;
}

// Chooses the cheapest update that is enough: hand over to reassignOwners, place again, or just
// shift the pose. The chain comparison comes first so that the walk to find the owner is skipped
// for colliders that stayed put.
void PhysicsScene::checkCollider(ColliderRecord& r) {
    const Collider& c = *r.collider;
    const bool settingsChanged = r.isTrigger != c.isTrigger || r.layer != (c.layer & 31) ||
                                 r.mask != c.collidesWith || r.friction != c.friction ||
                                 r.bounciness != c.bounciness || r.center != c.center ||
                                 r.shapeKey != c.shapeKey();
    const std::uint64_t chain = chainOf(c.sceneObject(), true);
    if (chain != r.chain && ownerFor(c.sceneObject()) != r.owner) {
        topologyDirty_ = true; // moved to another body: placed again by reassignOwners
        return;
    }
    if (settingsChanged || (chain != r.chain && glm::abs(c.transform().lossyScale()) != r.shapeScale)) {
        unplace(r);
        place(r);
        return;
    }
    // From here on the collider has moved but kept its settings, scale and owner. For a trigger on
    // a body, storing local is enough, as moveAttachedTriggers applies it later in the same sync.
    if (chain == r.chain) return;
    r.chain = chain;
    r.local = localPose(r);
    if (r.object && !r.owner) {
        r.object->setWorldTransform(r.local.ToBt());
        dynamics_->updateSingleAabb(r.object.get());
    } else if (!r.object && r.owner && r.owner->shape && r.childIndex >= 0 &&
               r.owner->shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        // Moves the child in place without a full rebuild, so the body's inertia stays as it was.
        // A solid still waiting for its first rebuild has childIndex -1 and gets its pose there.
        static_cast<btCompoundShape*>(r.owner->shape.get())
            ->updateChildTransform(r.childIndex, r.local.ToBt());
        if (r.owner->inWorld) dynamics_->updateSingleAabb(r.owner->body.get());
    }
}

void PhysicsScene::reassignOwners() {
    topologyDirty_ = false;
    for (auto& r : colliders_) {
        BodyRecord* owner = ownerFor(r->collider->sceneObject());
        if (r->placed && owner == r->owner) continue;
        // Taken off the old owner before the new one is stored, because unplace finds the lists to
        // clean through r->owner.
        unplace(*r);
        r->owner = owner;
        place(*r);
    }
    for (auto& w : wheels_) {
        BodyRecord* owner = ownerFor(w->wheel->sceneObject());
        if (owner == w->owner) continue;
        if (w->owner) {
            std::erase(w->owner->wheels, w.get());
            // Both the vehicle losing the wheel and the one gaining it are marked.
            w->owner->wheelsDirty = true;
        }
        w->owner = owner;
        if (owner) {
            owner->wheels.push_back(w.get());
            owner->wheelsDirty = true;
        }
    }
    // Depth counts the ancestors, so a car at the root has 0 and a crate two levels below it has 2
    // and follows later. Equal depths keep their order of registration.
    writeOrder_.clear();
    for (auto& b : bodies_) {
        b->depth = 0;
        for (const SceneObject* p = b->rb->sceneObject().parent(); p; p = p->parent())
            ++b->depth;
        writeOrder_.push_back(b.get());
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
}

// ---- bodies ---------------------------------------------------------------------------------------

namespace {
// Bullet scales velocity by (1 - damping)^dt, so this choice gives a decay of exp(-drag * dt)
// whatever the step. Drag 0.5 gives a damping of about 0.39, leaving about 61% of the speed after
// one second. Negative drag counts as zero.
float dampingOf(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

btVector3 linearFactor(RigidbodyConstraints c) {
    return {Has(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            Has(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            Has(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 angularFactor(RigidbodyConstraints c) {
    return {Has(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            Has(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            Has(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}
} // namespace

void PhysicsScene::addBodyToWorld(BodyRecord& b) {
    if (b.inWorld) return;
    dynamics_->addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // addRigidBody sets the world's gravity; a body without gravity keeps none.
    if (!b.gravity) b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
}

void PhysicsScene::removeBodyFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Creates the Bullet body on first use and remakes its compound from solids each time. The
// btRigidBody itself is kept across later rebuilds, so velocity and pose survive a change of
// colliders.
void PhysicsScene::rebuildBody(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    const bool created = !b.body;
    if (created) {
        b.com = rb.centerOfMass;
        b.kinematic = rb.isKinematic;
        // Bullet reads a mass of zero as immovable, so a tiny positive floor keeps the body
        // dynamic.
        b.mass = std::max(rb.mass, 1e-3f);
        const Pose object{t.position(), t.rotation()};
        b.previous = b.current = object;
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, nullptr);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(int(ObjectKind::body));
        b.body->setWorldTransform(b.BodyFromObject(object).ToBt());
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.chain = chainOf(rb.sceneObject(), false);
        b.parent = rb.sceneObject().parent();
    }
    const bool wasInWorld = b.inWorld || created;
    // Leaving the world drops the pairs and cached contacts made with the old compound, and coming
    // back has the filter judge the new layer and mask.
    removeBodyFromWorld(b);

    std::unique_ptr<btCollisionShape> shape;
    if (b.solids.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else {
        // The first argument turns on the compound's bounding tree, used here from five children
        // up.
        auto compound = std::make_unique<btCompoundShape>(b.solids.size() > 4, int(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRecord& r = *b.solids[i];
            // Worked out again because the centre of mass, and with it the body frame, may have
            // changed since the collider was placed.
            r.local = localPose(r);
            r.childIndex = int(i);
            compound->addChildShape(r.local.ToBt(), r.shape.get());
        }
        shape = std::move(compound);
    }
    b.body->setCollisionShape(shape.get());
    b.shape = std::move(shape); // the old shape goes only now that the body no longer uses it
    // A Bullet body has one friction, restitution, layer and mask, so the first solid decides for
    // the whole compound.
    b.layer = b.solids.empty() ? kLayerDefault : b.solids.front()->layer;
    b.mask = b.solids.empty() ? kAllLayers : b.solids.front()->mask;
    b.body->setFriction(b.solids.empty() ? 0.6f : b.solids.front()->friction);
    b.body->setRestitution(b.solids.empty() ? 0.0f : b.solids.front()->bounciness);
    // Cleared before applyBodySettings, which raises it again if centerOfMass has changed; the
    // children were just placed in the old frame and then need another rebuild.
    b.shapeDirty = false;
    b.mass = -1.0f; // forces the mass properties below
    applyBodySettings(b);
    if (created) {
        b.body->setLinearVelocity(ToBt(rb.pendingVelocity_) * b.body->getLinearFactor());
        b.body->setAngularVelocity(ToBt(rb.pendingAngularVelocity_) * b.body->getAngularFactor());
    }
    if (wasInWorld) addBodyToWorld(b);
    if (b.vehicle) b.vehicle->resetSuspension();
}

void PhysicsScene::applyBodySettings(BodyRecord& b) {
    if (!b.body) return;
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const float mass = std::max(rb.mass, 1e-3f);
    if (rb.centerOfMass != b.com) {
        // The body's frame moves with the centre of mass; the object stays where it is.
        const Pose object = b.ObjectFromBody(Pose::FromBt(body.getWorldTransform()));
        // Sits between the two conversions on purpose: ObjectFromBody needs the old offset and
        // BodyFromObject the new one. For an unrotated object at y = 2 whose centre goes from 0 to
        // -0.5, the body frame moves from 2 to 1.5.
        b.com = rb.centerOfMass;
        body.setWorldTransform(b.BodyFromObject(object).ToBt());
        b.shapeDirty = true;
        b.mass = -1.0f;
    }
    if (mass != b.mass || rb.isKinematic != b.kinematic) {
        const bool wasInWorld = b.inWorld;
        // Bullet sorts bodies into moving and static when they are added, and the pair filter
        // treats them differently, so the switch is made outside the world.
        removeBodyFromWorld(b);
        b.mass = mass;
        const bool becameDynamic = b.kinematic && !rb.isKinematic;
        b.kinematic = rb.isKinematic;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.setMassProps(0, btVector3(0, 0, 0));
            // Must be set before setMotionState, which reads the pose at once and would otherwise
            // throw the body to an outdated place.
            b.motion.pose = body.getWorldTransform();
            body.setMotionState(&b.motion);
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            btVector3 inertia(0, 0, 0);
            // Without solids the inertia stays zero, which Bullet takes as unable to turn: such a
            // body falls but torque does not spin it.
            if (b.shape && !b.solids.empty()) b.shape->calculateLocalInertia(mass, inertia);
            body.setMotionState(nullptr);
            body.setMassProps(mass, inertia);
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
            if (becameDynamic) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        // Written after setMassProps, which marks a body of zero mass as static. These flags were
        // read before that, so a kinematic body ends up kinematic and not static as well.
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        // A marker value that makes the next block apply the factors again.
        b.constraints = RigidbodyConstraints(-1);
        if (wasInWorld) addBodyToWorld(b);
    }
    if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        body.setLinearFactor(linearFactor(b.constraints));
        body.setAngularFactor(angularFactor(b.constraints));
        // The factors only stop new impulses. A body moving at 3 along x when x is frozen would
        // keep drifting without this.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        body.activate(true);
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body.setDamping(dampingOf(b.drag), dampingOf(b.angularDrag));
    }
    const bool gravity = rb.useGravity;
    if (gravity != b.gravity) {
        b.gravity = gravity;
        // The flag keeps addRigidBody from restoring world gravity later, while setGravity changes
        // the value the body is using now.
        body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                              : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity ? dynamics_->getGravity() : btVector3(0, 0, 0));
    }
}

void PhysicsScene::followTransform(BodyRecord& b) {
    if (!b.body) return;
    const Transform& t = b.rb->transform();
    // Goes all the way to the root, so moving a parent of the body counts as moving the body.
    const std::uint64_t chain = chainOf(b.rb->sceneObject(), false);
    const bool moved = chain != b.chain;
    b.chain = chain;
    btRigidBody& body = *b.body;
    if (const SceneObject* parent = b.rb->sceneObject().parent(); parent != b.parent) {
        // Re-parented: its pairs are judged again (see the pair filter).
        b.parent = parent;
        if (b.inWorld) {
            removeBodyFromWorld(b);
            addBodyToWorld(b);
        }
        for (ColliderRecord* r : b.triggers) {
            dynamics_->removeCollisionObject(r->object.get());
            dynamics_->addCollisionObject(r->object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        }
    }
    if (b.kinematic) {
        if (!moved && !b.moveRequested) return;
        // A requested move takes precedence over the transform.
        const Pose object = b.moveRequested ? b.moveTarget : Pose{t.position(), t.rotation()};
        const Pose target = b.BodyFromObject(object);
        const Pose now = Pose::FromBt(body.getWorldTransform());
        // A big jump is a teleport: the body arrives without pushing anything on the way.
        const bool jump = glm::length(target.position - now.position) > 2.0f ||
                          std::abs(glm::dot(target.rotation, now.rotation)) < 0.966f;
        b.motion.pose = target.ToBt();
        if (jump) {
            body.setWorldTransform(target.ToBt());
            // Bullet derives kinematic velocity from the interpolation pose to the new one; making
            // them equal leaves a teleport with no velocity.
            body.setInterpolationWorldTransform(target.ToBt());
            b.previous = b.current = object;
        }
        if (b.inWorld) dynamics_->updateSingleAabb(&body);
        return;
    }
    if (!moved) return;
    const Pose object{t.position(), t.rotation()};
    const btTransform pose = b.BodyFromObject(object).ToBt();
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang where it was put. Its velocity is kept, and setting
    // previous to current below stops it from being drawn gliding over from the old place.
    body.activate(true);
    b.previous = b.current = object;
    if (b.inWorld) dynamics_->updateSingleAabb(&body);
}

void PhysicsScene::moveAttachedTriggers() {
    for (auto& b : bodies_) {
        if (!b->body) continue;
        // Follows the pose Bullet holds, not the transform, so triggers on a kinematic body with a
        // small pending move stay with its solids until the body gets there.
        const Pose bodyPose = Pose::FromBt(b->body->getWorldTransform());
        for (ColliderRecord* r : b->triggers) {
            const btTransform pose = (bodyPose * r->local).ToBt();
            r->object->setWorldTransform(pose);
            r->object->setInterpolationWorldTransform(pose);
            dynamics_->updateSingleAabb(r->object.get());
        }
    }
}

// Discards the contacts cached for the object's pairs while the pairs themselves remain. An object
// outside the world has no broadphase handle and is skipped.
void PhysicsScene::clearPairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        dynamics_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

// Draws a dynamic body, and whatever hangs below it, between its last two poses. With previous x =
// 0, current x = 1 and alpha 0.25, the drawn x is 0.25, so the correction shifts the object by
// -0.75 in world space. If the transform changed since the stored chain, the plain matrix is used
// and the move shows at once.
glm::mat4 PhysicsScene::DrawMatrix(const SceneObject& object) const {
    const glm::mat4 now = object.transform().localToWorld();
    const BodyRecord* b = bodyOfObject(object);
    if (!b || !b->body || b->kinematic || chainOf(b->rb->sceneObject(), false) != b->chain) return now;
    const float alpha = world_.physicsInterpolation();
    const Pose drawn{glm::mix(b->previous.position, b->current.position, alpha),
                     glm::slerp(b->previous.rotation, b->current.rotation, alpha)};
    const Pose correction = drawn * b->current.Inverse();
    const glm::mat4 m =
        glm::translate(glm::mat4(1.0f), correction.position) * glm::mat4_cast(correction.rotation);
    return m * now;
}

} // namespace engine
