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
// the platform for three seconds of real time, then gets its former parent back. A vehicle it has let
// go of is not picked up again until it has left the platform (handing it back to its parent makes
// its colliders meet the trigger anew, which is no new arrival).
class LifterDown : public engine::Component {
  public:
    engine::Ref<engine::Animator> ani;     // bool parameter "open"
    engine::Ref<engine::SceneObject> temp; // the carried object's parent before it was picked up

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    engine::Routine carry(engine::Ref<engine::SceneObject> body);
    engine::Ref<engine::SceneObject> released_; // let go of, and not yet off the platform
};
