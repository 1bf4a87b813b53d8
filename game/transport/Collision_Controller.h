#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
class SceneObject;
struct Collision;
} // namespace engine

// On every vehicle the player drives in "MainScene": hitting pedestrians and traffic cars costs
// health, shown on the controller's health bar; at zero the repair dialog opens, and a traffic hit
// that leaves 0.6 or less offers the fill-power button.
class Collision_Controller : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> truckRigidBody;

    void OnStart() override;
    void OnCollisionStart(const engine::Collision& collision) override;
    void IsHealthZero();

  private:
    void damage(float amount);
    bool sameHitAsLast(const engine::SceneObject& other);

    engine::Ref<engine::SceneObject> lastHit_;
    long lastHitFrame_ = -1;
    long lastHitStep_ = -1;
};
