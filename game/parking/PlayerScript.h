#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody;
} // namespace engine

// The player car of "ParkingScene": every knock against a hurdle costs health, shown on the health
// bar; a wrecked car opens the repair dialog.
class PlayerScript : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> CollSound; // may be unset
    engine::Ref<engine::Rigidbody> truckRigidBody;

    void OnStart() override;
    void OnCollisionStart(const engine::Collision& collision) override;

  private:
    // A hurdle meets the car with each of its body's colliders in the same step; that is one knock.
    const engine::SceneObject* lastHurdle_ = nullptr;
    long lastHurdleStep_ = -1;
};
