/*
 * Turns collisions of the player's car into lost health, sound and rumble. OnStart hands the car's
 * transform to the mini-map. OnCollisionStart finds the hurdle through hurdleOf, drops repeats
 * within one physics step, then updates the shared Parking_GameManager, its health bar and its
 * repair dialog.
 */
#include "game/parking/PlayerScript.h"

#include "engine/audio/audio_source.h"
#include "engine/core/contact.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/parking/Parking_GameManager.h"

#include <exception>

namespace {
constexpr float kHurdleDamage = 0.3f;
constexpr float kRumblePerDamage = 3.0f; // a pad shakes nearly at full strength on a hurdle
constexpr float kRumbleSeconds = 0.3f;
constexpr const char* kHurdleTag = "Hurdle";

// What was hit: the other collider's object, or the body it belongs to when that carries the tag.
const engine::SceneObject* hurdleOf(const engine::Collision& collision) {
    if (collision.otherObject && collision.otherObject->CompareTag(kHurdleTag)) return collision.otherObject;
    if (collision.collider)
        if (const engine::Rigidbody* body = collision.collider->attachedRigidbody();
            body && body->sceneObject().CompareTag(kHurdleTag))
            return &body->sceneObject();
    return nullptr;
}
} // namespace

void PlayerScript::OnStart() {
    truckRigidBody = GetComponent<engine::Rigidbody>();
    // A mini-map that throws is only logged, so the car still starts without being shown on it.
    try {
        engine::MiniMapOf(world()).SetPlayer(&transform());
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("PlayerScript: the mini-map did not take the player: ") + e.what());
    }
}

void PlayerScript::OnCollisionStart(const engine::Collision& collision) {
    const engine::SceneObject* hurdle = hurdleOf(collision);
    if (!hurdle) return;
    const long step = engine::PhysicsOf(world()).stepCount();
    // Both values must match for a repeat: a second contact with the same hurdle in step 120 is
    // dropped, while one in step 121 counts again.
    if (hurdle == lastHurdle_ && step == lastHurdleStep_) return;
    lastHurdle_ = hurdle;
    lastHurdleStep_ = step;

    // Played before the manager is looked up, so a knock is heard even when there is no manager to
    // take the damage.
    if (CollSound) CollSound->Play();
    Parking_GameManager* manager = Parking_GameManager::Instance;
    if (!manager) return;
    // Health is not clamped: from 1.0 it goes 0.7, 0.4, 0.1, -0.2, so the fourth knock opens the
    // dialog.
    manager->vehicleHealth -= kHurdleDamage;
    engine::Input::Rumble(kRumblePerDamage * kHurdleDamage, kRumbleSeconds);
    if (manager->healthBar) manager->healthBar->fillAmount = manager->vehicleHealth;
    if (manager->vehicleHealth <= 0.0f && manager->repairDialog) manager->repairDialog->SetActive(true);
}

namespace {
const auto registered = engine::Reflect<PlayerScript>("PlayerScript")
                            .Field("CollSound", &PlayerScript::CollSound)
                            .Field("truckRigidBody", &PlayerScript::truckRigidBody);
} // namespace
