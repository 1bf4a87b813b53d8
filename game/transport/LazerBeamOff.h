#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/transport/TriggerOccupants.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

// A gate of light beams that go out while anything passes through them.
class LazerBeamOff : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> psRay1;
    engine::Ref<engine::SceneObject> psRay2;
    engine::Ref<engine::SceneObject> psRay3;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnUpdate() override;

  private:
    void setBeams(bool on);
    TriggerOccupants bodies_;
};
