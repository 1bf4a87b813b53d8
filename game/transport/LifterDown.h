#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
} // namespace engine

// A lifter platform with a trigger volume: the player's vehicle that drives onto it rides along with
// the platform for three seconds of real time, then gets its former parent back.
class LifterDown : public engine::Component {
  public:
    engine::Ref<engine::Animator> ani;     // bool parameter "open"
    engine::Ref<engine::SceneObject> temp; // the carried object's parent before it was picked up

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine carry(engine::Ref<engine::SceneObject> body);
};
