/*
 * Advances the physics by one step and turns Bullet's contact points into component call-backs.
 * Step fixes the order: game changes go in, wheel inputs are pushed, velocities are saved, Bullet
 * simulates, then poses, wheels and contacts are read back. Events are delivered last, once the
 * walks over bodies and manifolds are finished, so game code can react without disturbing them.
 * The saved velocities link the two halves: they are taken before the solver runs and used
 * afterwards to measure how fast a pair met.
 */
#include "engine/core/contact.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

#include <algorithm>

namespace engine {
namespace {

// Solid contacts count from this distance, trigger overlaps only once the shapes really overlap.
constexpr float kSolidContactDistance = 0.01f;
constexpr float kTriggerContactDistance = 0.0f;

// Velocity of the object's material point at a world position: linear plus angular cross arm. With
// spin (0,2,0) and an arm of (1,0,0) from the centre of mass, the spin adds (0,0,-2). Objects not
// tagged as bodies count as standing still.
btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) {
    if (object->getUserIndex() != int(ObjectKind::body)) return {0, 0, 0};
    const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    if (b->kinematic) {
        const auto* body = b->body.get();
        return body->getLinearVelocity() +
               body->getAngularVelocity().cross(point - body->getCenterOfMassPosition());
    }
    // By now the solver has already changed the body's velocity, so the values saved before the
    // simulation are used; reading the live ones would understate the speed of a hit.
    return b->linearBefore + b->angularBefore.cross(point - b->body->getCenterOfMassPosition());
}

// Every live component of the collider's object, and of its rigid body's object when that is another.
std::vector<Ref<Component>> listeners(const Collider& collider) {
    std::vector<Ref<Component>> out;
    auto add = [&](const SceneObject& o) {
        for (const auto& c : o.components())
            if (c->isLive()) out.emplace_back(c.get());
    };
    add(collider.sceneObject());
    if (const Rigidbody* rb = collider.attachedRigidbody();
        rb && &rb->sceneObject() != &collider.sceneObject())
        add(rb->sceneObject());
    return out;
}

// The listeners are gathered before the first call, so call-backs may add or remove components
// without upsetting the loop, and `self` is not touched again. Both refs are looked up anew each
// round, because an earlier call-back may have ended either object or switched the component off.
void sendTrigger(Collider& self, Ref<Collider> other, bool enter) {
    for (auto& ref : listeners(self)) {
        Component* c = ref.get();
        Collider* o = other.get();
        if (!c || !o || !c->isLive()) continue;
        if (enter)
            c->OnTriggerEnter(*o);
        else
            c->OnTriggerExit(*o);
    }
}

void sendCollision(Collider& self, Ref<Collider> other, float speed) {
    for (auto& ref : listeners(self)) {
        Component* c = ref.get();
        Collider* o = other.get();
        if (!c || !o || !c->isLive()) continue;
        c->OnCollisionStart(Collision{o, &o->sceneObject(), speed});
    }
}

} // namespace

void PhysicsScene::Step(float step) {
    sync();
    for (auto& b : bodies_)
        if (b->vehicle) pushWheelInputs(*b, step);
    // velocityAt reads these during collectContacts, so they must be taken after the inputs are in
    // and before the simulation.
    for (auto& b : bodies_) {
        if (!b->body) continue;
        b->linearBefore = b->body->getLinearVelocity();
        b->angularBefore = b->body->getAngularVelocity();
    }
    // With zero substeps Bullet simulates exactly one step of the given length instead of
    // splitting or accumulating time.
    dynamics_->stepSimulation(step, 0);
    ++steps_;
    writeBack();
    readWheels(step);
    collectContacts();
    deliver(contacts_.EndStep());
}

void PhysicsScene::writeBack() {
    // Leaves each body's previous and current pose ready for blending and moves the transforms to
    // the simulated result.
    for (BodyRecord* b : writeOrder_) {
        if (!b->body || !b->inWorld) continue;
        Transform& t = b->rb->transform();
        if (b->kinematic) {
            // A target set through MovePosition or MoveRotation reaches the transform here, after
            // the simulation, and is used up.
            if (b->moveRequested) {
                t.setPositionAndRotation(b->moveTarget.position, b->moveTarget.rotation);
                b->moveRequested = false;
            }
            b->previous = b->current = {t.position(), t.rotation()};
            continue;
        }
        // A sleeping body's transform is left alone. Levelling the two poses removes the last
        // step's motion, which would otherwise stay between them while it sleeps.
        if (!b->body->isActive()) {
            b->previous = b->current;
            continue;
        }
        // Bullet places a body at its centre of mass, so the pose is converted back to the
        // object's origin.
        const Pose object = b->ObjectFromBody(Pose::FromBt(b->body->getWorldTransform()));
        b->previous = b->current;
        b->current = object;
        t.setPositionAndRotation(object.position, object.rotation);
    }
    // Recorded after every write, so that only game code's moves count as teleports.
    for (BodyRecord* b : writeOrder_)
        b->chain = chainOf(b->rb->sceneObject(), false);
}

void PhysicsScene::collectContacts() {
    contacts_.BeginStep(steps_);
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // One side without contact response is enough to make the pair a trigger.
        const bool trigger = ((a->getCollisionFlags() | b->getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        const float limit = trigger ? kTriggerContactDistance : kSolidContactDistance;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // A point at distance 0.005 counts for a solid pair but not for a trigger; one at
            // -0.002 counts for both.
            if (pt.getDistance() > limit) continue;
            // Resolved per point, since one Bullet object may carry several colliders and the
            // index tells which one was touched.
            Collider* ca = colliderAt(a, pt.m_index0);
            Collider* cb = colliderAt(b, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // With normal (0,1,0) and A moving at (3,-4,0) relative to B, the relative speed is 5
            // and the impact 4. A separating pair gets impact 0.
            const btVector3 relative =
                velocityAt(a, pt.getPositionWorldOnA()) - velocityAt(b, pt.getPositionWorldOnB());
            // The normal points from B to A: they close when A moves against it.
            const float impact = std::max(0.0f, float(-relative.dot(pt.m_normalWorldOnB)));
            contacts_.Seen(sideOf(*ca), *ca, sideOf(*cb), *cb, trigger, relative.length(), impact);
        }
    }
}

void PhysicsScene::deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // If either collider is gone by its turn, neither side hears the event.
        if (!a || !b) continue;
        switch (e.kind) {
        case ContactEvent::Kind::triggerEnter:
        case ContactEvent::Kind::triggerExit: {
            const bool enter = e.kind == ContactEvent::Kind::triggerEnter;
            sendTrigger(*a, e.b, enter);
            // Looked up again because the call-backs on the first side may have removed the
            // second.
            if (Collider* still = e.b.get()) sendTrigger(*still, e.a, enter);
            break;
        }
        case ContactEvent::Kind::collisionStart:
            sendCollision(*a, e.b, e.relativeSpeed);
            if (Collider* still = e.b.get()) sendCollision(*still, e.a, e.relativeSpeed);
            break;
        }
    }
}

// ---- the console's contacts ----------------------------------------------------------------------

void PhysicsScene::SimulateTriggerEnter(Collider& a, Collider& b) {
    // Marked before delivery, so the pair is already on record when the call-backs run.
    contacts_.MarkScripted(sideOf(b), b, sideOf(a), a, true);
    deliver({{ContactEvent::Kind::triggerEnter, &b, &a, 0.0f}});
}

void PhysicsScene::SimulateTriggerExit(Collider& a, Collider& b) {
    contacts_.UnmarkScripted(sideOf(a), sideOf(b));
    deliver({{ContactEvent::Kind::triggerExit, &b, &a, 0.0f}});
}

void PhysicsScene::SimulateCollision(Collider& a, Collider& b, float speed) {
    if (Rigidbody* rb = a.attachedRigidbody(); rb && !rb->isKinematic) {
        const glm::vec3 v = rb->velocity();
        // Below 0.001 the velocity has no usable direction and normalising it could divide by
        // zero, so forward is taken. A body moving at (0,0,2) with speed 10 leaves at (0,0,10).
        const glm::vec3 direction = glm::length(v) > 1e-3f ? glm::normalize(v) : rb->transform().forward();
        rb->setVelocity(direction * speed);
    }
    deliver({{ContactEvent::Kind::collisionStart, &a, &b, speed}});
}

} // namespace engine
