/*
 * Runs wheel colliders as Bullet raycast vehicles, one vehicle per body that has wheels.
 * syncWheels rebuilds a vehicle when its wheels changed, pushWheelInputs copies settings and
 * controls in before the simulation, and readWheels copies contact, spin and drawing pose out
 * after it. The three share one numbering: position i in the body's wheel list, Bullet's wheel i
 * and the raycaster's ground entry i are the same wheel. Reordering or changing that list
 * therefore calls for a rebuild before the next step.
 */
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/wheel_collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The rays of one vehicle's wheels: they skip the vehicle itself, every trigger and the layers the
// wheel does not roll on, and remember what each wheel stands on.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    // Keeps references only, so the world, the scene and the body record must outlive the
    // raycaster.
    WheelRaycaster(btDynamicsWorld& world, const PhysicsScene& scene, const BodyRecord& owner)
        : world_(world), scene_(scene), owner_(owner) {}

    // Must run before each simulation step, because castRay identifies wheels by counting calls
    // from here.
    void BeginUpdate() { next_ = 0; }
    Collider* GroundOf(std::size_t wheel) const { return wheel < ground_.size() ? ground_[wheel] : nullptr; }

    // Bullet does not say which wheel a ray belongs to, but it casts one per wheel in index order,
    // so the call count gives the index. A null return tells Bullet that the wheel is in the air.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const std::size_t wheel = next_++;
        if (ground_.size() <= wheel) ground_.resize(wheel + 1, nullptr);
        const LayerMask mask =
            wheel < owner_.wheels.size() ? owner_.wheels[wheel]->wheel->groundMask : kAllLayers;
        Callback cb(from, to, scene_, owner_.body.get(), mask);
        world_.rayTest(from, to, cb);
        // Stored on a miss too, where it is null, so ground from an earlier step does not linger.
        ground_[wheel] = cb.collider;
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

  private:
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const PhysicsScene& scene,
                 const btCollisionObject* self, LayerMask mask)
            : ClosestRayResultCallback(from, to), scene(scene), self(self), mask(mask) {
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // exact on big boxes too
        }
        // Rejects whole objects before their shapes are tested. Layers have to wait for
        // addSingleResult, since they belong to the collider and one object may hold several.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = scene.colliderAt(r.m_collisionObject, child);
            // Returning the unchanged fraction ignores the hit without shortening the ray, so
            // ground behind a masked-out collider is still found.
            if (c && !InMask(mask, c->layer)) return m_closestHitFraction;
            // Bullet reports only hits nearer than the closest one so far, so the last collider
            // stored is the one hit first.
            collider = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
        const PhysicsScene& scene;
        const btCollisionObject* self;
        LayerMask mask;
        Collider* collider = nullptr;
    };

    btDynamicsWorld& world_;
    const PhysicsScene& scene_;
    const BodyRecord& owner_;
    std::size_t next_ = 0;
    std::vector<Collider*> ground_;
};

btRaycastVehicle::btVehicleTuning tuningOf(const WheelCollider& w) {
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = w.suspensionStiffness;
    t.m_suspensionCompression = w.dampingCompression;
    t.m_suspensionDamping = w.dampingRelaxation;
    // Bullet wants the travel in centimetres: 0.3 becomes 30.
    t.m_maxSuspensionTravelCm = w.suspensionDistance * 100.0f;
    t.m_frictionSlip = w.frictionSlip;
    // A placeholder limit; pushWheelInputs sets the working one before each step.
    t.m_maxSuspensionForce = 1e9f;
    return t;
}

} // namespace

void PhysicsScene::syncWheels() {
    for (auto& b : bodies_) {
        if (!b->body) continue;
        // A rebuild is due when the wheel list was flagged or when a wheel's chain value differs
        // from the one stored at the last build. rebuildVehicle stores the new values, so an
        // unchanged vehicle is left alone next time.
        bool changed = b->wheelsDirty;
        for (WheelRecord* w : b->wheels) {
            const std::uint64_t chain = chainOf(w->wheel->sceneObject(), true);
            if (chain != w->chain) changed = true;
        }
        if (changed) rebuildVehicle(*b);
    }
}

void PhysicsScene::rebuildVehicle(BodyRecord& b) {
    b.wheelsDirty = false;
    if (b.vehicle) {
        // The order matters: the world holds a plain pointer to the vehicle and the vehicle one to
        // the raycaster, so each user goes before what it uses.
        dynamics_->removeAction(b.vehicle.get());
        b.vehicle.reset();
        b.raycaster.reset();
    }
    if (b.wheels.empty() || !b.body) return;
    // Wheels keep the order of their objects in the scene, whatever order they woke up in.
    std::stable_sort(b.wheels.begin(), b.wheels.end(), [](const WheelRecord* x, const WheelRecord* y) {
        return x->wheel->sceneObject().siblingIndex() < y->wheel->sceneObject().siblingIndex();
    });
    b.raycaster = std::make_unique<WheelRaycaster>(*dynamics_, *this, b);
    b.vehicle = std::make_unique<btRaycastVehicle>(btRaycastVehicle::btVehicleTuning(), b.body.get(),
                                                   b.raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    b.vehicle->setCoordinateSystem(0, 1, 2);
    const Transform& ot = b.rb->transform();
    const Pose bodyFrame = b.BodyFromObject({ot.position(), ot.rotation()});
    for (std::size_t i = 0; i < b.wheels.size(); ++i) {
        WheelRecord& w = *b.wheels[i];
        const WheelCollider& wheel = *w.wheel;
        w.index = int(i);
        w.chain = chainOf(wheel.sceneObject(), true);
        // The mount point is kept relative to the centre of mass, where Bullet has the body's
        // origin.
        w.connection = bodyFrame.Inverse().Apply(wheel.transform().position());
        btWheelInfo& info =
            b.vehicle->addWheel(ToBt(w.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                wheel.suspensionDistance, wheel.radius, tuningOf(wheel), true);
        // Carries the rolling angle over, so a rebuild does not make the drawn wheel jump.
        info.m_rotation = wheel.spin_;
    }
    dynamics_->addAction(b.vehicle.get());
    b.vehicle->resetSuspension();
}

void PhysicsScene::pushWheelInputs(BodyRecord& b, float step) {
    static_cast<WheelRaycaster*>(b.raycaster.get())->BeginUpdate();
    const int n = b.vehicle->getNumWheels();
    // The weight each wheel bears at rest, used for the default spring limit. A 1200 kg body on 4
    // wheels gives 2943 N each, so the limit below becomes 11772 N. The max guards the division.
    const float share = b.mass > 0 ? b.mass * 9.81f / float(std::max(n, 1)) : 0.0f;
    bool driving = false;
    for (int i = 0; i < n; ++i) {
        const WheelCollider& w = *b.wheels[std::size_t(i)]->wheel;
        btWheelInfo& info = b.vehicle->getWheelInfo(i);
        // The lower bound also protects the torque divisions further down, which use this clamped
        // radius.
        info.m_wheelsRadius = std::max(w.radius, 0.01f);
        info.m_suspensionRestLength1 = std::max(w.suspensionDistance, 0.0f);
        info.m_maxSuspensionTravelCm = std::max(w.suspensionDistance, 0.01f) * 100.0f;
        info.m_suspensionStiffness = w.suspensionStiffness;
        info.m_wheelsDampingCompression = w.dampingCompression;
        info.m_wheelsDampingRelaxation = w.dampingRelaxation;
        info.m_frictionSlip = w.frictionSlip;
        info.m_rollInfluence = w.rollInfluence;
        info.m_maxSuspensionForce = w.maxSuspensionForce > 0 ? w.maxSuspensionForce : 4.0f * share;
        b.vehicle->setSteeringValue(glm::radians(w.steerAngle), i);
        // Bullet applies either the drive or the brake to a wheel, never both.
        const bool braking = w.brakeTorque > 0.0f;
        // Torque over radius gives the force at the rim: 300 at radius 0.3 is 1000 N. The brake is
        // an impulse, hence the step: 600 at 0.3 over 0.02 s gives 40.
        b.vehicle->applyEngineForce(braking ? 0.0f : w.motorTorque / info.m_wheelsRadius, i);
        b.vehicle->setBrake(braking ? w.brakeTorque / info.m_wheelsRadius * step : 0.0f, i);
        driving = driving || w.motorTorque != 0.0f || w.steerAngle != 0.0f;
    }
    // A sleeping body would not respond to its wheels. Braking alone does not wake it.
    if (driving) b.body->activate();
}

void PhysicsScene::readWheels(float step) {
    for (auto& b : bodies_) {
        if (!b->vehicle) continue;
        const auto* raycaster = static_cast<const WheelRaycaster*>(b->raycaster.get());
        for (WheelRecord* w : b->wheels) {
            WheelCollider& wheel = *w->wheel;
            const btWheelInfo& info = b->vehicle->getWheelInfo(w->index);
            wheel.grounded_ = info.m_raycastInfo.m_isInContact;
            // The raycaster's entry is used only when Bullet reports contact.
            wheel.groundCollider_ = wheel.grounded_ ? raycaster->GroundOf(std::size_t(w->index)) : nullptr;
            // Kept above zero because the compression divides by it. With rest 0.3 and a spring
            // length of 0.21 the compression is 0.3.
            const float rest = std::max(wheel.suspensionDistance, 1e-3f);
            wheel.compression_ =
                wheel.grounded_ ? std::clamp(1.0f - info.m_raycastInfo.m_suspensionLength / rest, 0.0f, 1.0f)
                                : 0.0f;
            // Radians in this step to turns per minute: 0.2 over 0.02 s is 10 rad/s, about 95.5
            // rpm.
            wheel.rpm_ = step > 0 ? info.m_deltaRotation / step * 60.0f / kTwoPi : 0.0f;
            // Wrapped to within one turn so the angle stays precise; it keeps its sign when
            // rolling backwards.
            wheel.spin_ = std::fmod(info.m_rotation, kTwoPi);
            // Bullet's skid value is 1 at full grip, so 0.8 reads as a slip of 0.2.
            wheel.sideSlip_ = wheel.grounded_ ? std::clamp(1.0f - info.m_skidInfo, 0.0f, 1.0f) : 0.0f;
            wheel.contactPoint_ = ToGlm(info.m_raycastInfo.m_contactPointWS);
            // The drawn wheel hangs below its mount by the spring's length, in the object's frame.
            const float length = wheel.grounded_ ? info.m_raycastInfo.m_suspensionLength : rest;
            // Adding the centre of mass turns the body-relative mount back into object space.
            // Connection (1,0.5,0) with centre (0,-0.3,0) gives (1,0.2,0), and a length of 0.25
            // draws the wheel at y -0.05.
            const glm::vec3 mount = w->connection + b->com;
            wheel.drawPosition_ = mount + glm::vec3(0.0f, -length, 0.0f);
            // The spin is applied first, about the axle, and the steering then turns the spinning
            // wheel. Swapped, the steering axis would roll with the wheel.
            wheel.drawRotation_ = glm::angleAxis(glm::radians(wheel.steerAngle), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(wheel.spin_, glm::vec3(1, 0, 0));
            wheel.hasDrawPose_ = true;
        }
    }
}

} // namespace engine
