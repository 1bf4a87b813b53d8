/*
 * Answers raycasts, sphere casts and sphere overlaps against the Bullet world. Each query first
 * syncs the scene, rejects input it cannot use, then runs a Bullet test with a callback that
 * filters in two stages. needsCollision drops whole objects cheaply, and addSingleResult finds the
 * exact collider that was hit and checks its layer and trigger flag. Casts keep the closest
 * accepted hit, while overlaps gather a set of colliders.
 */
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

// Bullet needs an end point; "without limit" reaches across any scene we build.
constexpr float kFarAway = 100000.0f;

// Whether a query sees the collider: its layer and, unless asked for, not trigger volumes.
bool wanted(const Collider* c, LayerMask mask, QueryTriggers triggers) {
    return c && InMask(mask, c->layer) && (triggers == QueryTriggers::collide || !c->isTrigger);
}

// The first, coarse stage sees only the Bullet object. Layers belong to colliders, which are known
// once a child shape is hit, so they are left to wanted(). A null ignore matches no object.
bool maybeWanted(const btCollisionObject* o, const btCollisionObject* ignore, QueryTriggers triggers) {
    if (o == ignore) return false;
    const bool trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    return triggers == QueryTriggers::collide || !trigger;
}

void fillHit(RaycastHit& hit, Collider* c, glm::vec3 point, glm::vec3 normal, float distance) {
    hit.collider = c;
    // The body is looked up at the time of the hit and stays null for a static collider.
    hit.rigidbody = c ? c->attachedRigidbody() : nullptr;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const PhysicsScene& scene, LayerMask mask,
                QueryTriggers triggers, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), scene(scene), mask(mask), triggers(triggers), ignore(ignore) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // exact on big boxes too
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return maybeWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), ignore, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex. An object with a
        // single simple shape comes without shape info, hence -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = scene.colliderAt(r.m_collisionObject, child);
        // Returning the current fraction leaves the ray at its length, so things behind a rejected
        // collider can still be hit. With a trigger at 0.2 ignored, a wall at 0.6 is found.
        if (!wanted(c, mask, triggers)) return m_closestHitFraction;
        // Bullet reports only hits no farther than the closest so far, so the last collider stored
        // here belongs to the hit that the base class keeps.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const PhysicsScene& scene;
    LayerMask mask;
    QueryTriggers triggers;
    const btCollisionObject* ignore;
    Collider* collider = nullptr;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const PhysicsScene& scene, LayerMask mask,
                  QueryTriggers triggers)
        : ClosestConvexResultCallback(from, to), scene(scene), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return maybeWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), nullptr, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = scene.colliderAt(r.m_hitCollisionObject, child);
        // As with rays, a rejected hit must not shorten the sweep.
        if (!wanted(c, mask, triggers)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const PhysicsScene& scene;
    LayerMask mask;
    QueryTriggers triggers;
    Collider* collider = nullptr;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsScene& scene, const btCollisionObject& probe, LayerMask mask,
                    QueryTriggers triggers)
        : scene(scene), probe(probe), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return maybeWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), &probe, triggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may pass the probe as either object, so the collider is looked up on the other
        // side, with that side's child index.
        const bool probeIsA = a->getCollisionObject() == &probe;
        Collider* c = probeIsA ? scene.colliderAt(b->getCollisionObject(), indexB)
                               : scene.colliderAt(a->getCollisionObject(), indexA);
        // A collider can touch the probe at several points; the set keeps it once.
        if (wanted(c, mask, triggers)) found.insert(c);
        return 0;
    }
    const PhysicsScene& scene;
    const btCollisionObject& probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::set<Collider*> found;
};

} // namespace

bool PhysicsScene::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers, const btCollisionObject* ignore) {
    SyncForQuery();
    const float length = glm::length(direction);
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances. A direction of almost no length cannot be normalised.
    if (length < 1e-9f || !(maxDistance > 0.0f)) return false;
    // With a unit direction, distances do not depend on the length the caller passed. For (0,0,-2)
    // and a maxDistance of 10 the ray is 10 m long, and a hit at fraction 0.25 is reported at 2.5
    // m.
    const glm::vec3 dir = direction / length;
    const float reach = std::isfinite(maxDistance) ? maxDistance : kFarAway;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, *this, mask, triggers, ignore);
    dynamics_->rayTest(from, to, cb);
    // hit is written only on success, so after a false result the caller's struct is unchanged.
    if (!cb.hasHit() || !cb.collider) return false;
    fillHit(hit, cb.collider, ToGlm(cb.m_hitPointWorld), glm::normalize(ToGlm(cb.m_hitNormalWorld)),
            cb.m_closestHitFraction * reach);
    return true;
}

bool PhysicsScene::SphereCast(glm::vec3 origin, glm::vec3 direction, float radius, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    SyncForQuery();
    const float length = glm::length(direction);
    if (length < 1e-9f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    const glm::vec3 dir = direction / length;
    const float reach = std::isfinite(maxDistance) ? maxDistance : kFarAway;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    // The sphere does not turn as it moves, so the callback needs only the two centre positions.
    SweepCallback cb(from.getOrigin(), to.getOrigin(), *this, mask, triggers);
    dynamics_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    // The distance is how far the sphere's centre travelled, not how far away the contact point
    // is. With radius 0.5 and a wall 10 m straight ahead it is about 9.5, while the point lies on
    // the wall.
    fillHit(hit, cb.collider, ToGlm(cb.m_hitPointWorld), glm::normalize(ToGlm(cb.m_hitNormalWorld)),
            cb.m_closestHitFraction * reach);
    return true;
}

std::vector<Collider*> PhysicsScene::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    SyncForQuery();
    std::vector<Collider*> out;
    // A zero, negative or NaN radius gives an empty list.
    if (!(radius > 0.0f)) return out;
    btSphereShape sphere(radius);
    // The probe is never added to the world. It keeps only a pointer to the sphere, so the sphere
    // is declared first and outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(*this, probe, mask, triggers);
    dynamics_->contactTest(&probe, cb);
    out.assign(cb.found.begin(), cb.found.end());
    // The set is ordered by address, which can differ from run to run. Sorting by id gives
    // creation order, so callers get repeatable results.
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->id() < y->id(); });
    return out;
}

} // namespace engine
