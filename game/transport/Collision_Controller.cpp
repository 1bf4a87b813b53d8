/*
 * Turns collisions of the player's vehicle into lost health. A contact is sorted by tag and speed,
 * traced to the whole object that was hit, and dropped if it repeats the last hit within the same
 * frame and physics step. What remains goes through damage, which lowers the health kept in
 * NGame_Controller::Instance and brings the bar, the rumble and the repair dialog up to date.
 * OnStart refills that health and takes the rigid body whose speed the checks read, but only in
 * the main scene.
 */
#include "game/transport/Collision_Controller.h"

#include "engine/core/contact.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "game/transport/NGame_Controller.h"

namespace {

constexpr float kPedestrianDamage = 0.2f;
constexpr float kTrafficDamage = 0.3f;
constexpr float kFemaleHitSpeed = 10.0f;
constexpr float kTrafficHitSpeed = 1.0f;
constexpr double kFillPowerOffer = 0.6;
// A pedestrian hit of 0.2 rumbles at 0.6, a traffic hit of 0.3 at 0.9.
constexpr float kRumblePerDamage = 3.0f; // a traffic hit (0.3 of the health) nearly at full strength
constexpr float kRumbleSeconds = 0.3f;
const glm::vec3 kOutOfTheWorld{50000.0f, 50000.0f, 50000.0f};

// What was hit as a whole: the object of the rigid body its collider moves with, else the collider's.
engine::SceneObject& hitObject(const engine::Collision& collision) {
    if (collision.collider)
        if (engine::Rigidbody* body = collision.collider->attachedRigidbody()) return body->sceneObject();
    return *collision.otherObject;
}

// A pedestrian stops walking and no longer collides.
void knockDown(const engine::Collision& collision) {
    engine::SceneObject& pedestrian = hitObject(collision);
    // The animator is looked for from the touched object upwards. The capsule is the one that was
    // hit or, if another shape was hit, one found below the pedestrian's object.
    if (auto* animator = collision.otherObject->GetComponentInParent<engine::Animator>())
        animator->setEnabled(false);
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collision.collider))
        capsule->setEnabled(false);
    else if (auto* own = pedestrian.GetComponentInChildren<engine::CapsuleCollider>())
        own->setEnabled(false);
}

} // namespace

void Collision_Controller::OnStart() {
    if (world().activeSceneName() != "MainScene") return;
    if (NGame_Controller* controller = NGame_Controller::Instance) {
        controller->vehicleHealth = 1.0f;
        if (controller->healthBar) controller->healthBar->fillAmount = 1.0f;
    }
    truckRigidBody = GetComponent<engine::Rigidbody>();
    engine::MiniMapOf(world()).SetPlayer(&transform());
}

// A vehicle made of several colliders meets one obstacle with each of them at once; that is one hit.
bool Collision_Controller::sameHitAsLast(const engine::SceneObject& other) {
    const long frame = world().time().frameCount;
    const long step = engine::PhysicsOf(world()).stepCount();
    // Frame and step must both match, because one frame can hold several physics steps and a
    // contact in a later step is a new hit.
    const bool same = lastHit_.get() == &other && frame == lastHitFrame_ && step == lastHitStep_;
    // The cast only serves the reference, which holds a non-const pointer; the object is not
    // changed here.
    lastHit_ = const_cast<engine::SceneObject*>(&other);
    lastHitFrame_ = frame;
    lastHitStep_ = step;
    return same;
}

void Collision_Controller::OnCollisionStart(const engine::Collision& collision) {
    NGame_Controller* controller = NGame_Controller::Instance;
    if (!controller || !collision.otherObject) return;
    const engine::SceneObject& other = *collision.otherObject;
    // Without a rigid body the speed counts as 0, so the two branches that ask for a minimum speed
    // do not run, while the first one still does.
    const float speed = truckRigidBody ? truckRigidBody->speed() : 0.0f;
    if (other.CompareTag("Pedestrain")) {
        if (sameHitAsLast(hitObject(collision))) return;
        controller->PlayPedestrainVoices("Male");
        damage(kPedestrianDamage);
        knockDown(collision);
    } else if (other.CompareTag("FemalePedestrain") && speed > kFemaleHitSpeed) {
        // Asked only after the tag and the speed have qualified, because the call also records the
        // hit: a contact too slow to count must not replace the last one.
        if (sameHitAsLast(hitObject(collision))) return;
        controller->PlayPedestrainVoices("Female");
        damage(kPedestrianDamage);
        // This pedestrian is moved far away instead of being knocked down, so its object stays
        // alive.
        hitObject(collision).transform().setPosition(kOutOfTheWorld);
    } else if (other.CompareTag("TrafficCar") && speed > kTrafficHitSpeed) {
        if (sameHitAsLast(hitObject(collision))) return;
        damage(kTrafficDamage);
        const bool offered = controller->FillPowerButton && controller->FillPowerButton->activeInHierarchy();
        // From full health the first traffic hit leaves 0.7 and the second 0.4, so the second one
        // brings the offer. While the button is showing, further hits do not repeat it.
        if (double(controller->vehicleHealth) <= kFillPowerOffer && !offered)
            controller->EnableFillPowerMethod();
    }
}

// The controller is used unchecked, so callers must have made sure it exists, as OnCollisionStart
// does. The health is lowered first because the bar and the zero test read the new value.
void Collision_Controller::damage(float amount) {
    NGame_Controller* controller = NGame_Controller::Instance;
    controller->vehicleHealth -= amount;
    engine::Input::Rumble(kRumblePerDamage * amount, kRumbleSeconds);
    if (controller->healthBar) controller->healthBar->fillAmount = controller->vehicleHealth;
    IsHealthZero();
}

void Collision_Controller::IsHealthZero() {
    NGame_Controller* controller = NGame_Controller::Instance;
    // The health is not held at zero: four traffic hits take it from 1.0 to about -0.2, hence the
    // test for zero or less.
    if (controller && controller->vehicleHealth <= 0.0f && controller->repairDialog)
        controller->repairDialog->SetActive(true);
}

namespace {
const auto registered = engine::Reflect<Collision_Controller>("Collision_Controller")
                            .Field("truckRigidBody", &Collision_Controller::truckRigidBody)
                            .Op("IsHealthZero", &Collision_Controller::IsHealthZero);
} // namespace
