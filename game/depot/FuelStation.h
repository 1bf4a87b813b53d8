#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

// The depot's fuel station: driving in opens the fuel dialog, where the money earned on the jobs
// ("PlayerEarning") buys fuel. It opens once per visit: the vehicle has to leave and come back.
class FuelStation : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> fuelDialog;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    int inside_ = 0; // colliders of vehicles inside
};
