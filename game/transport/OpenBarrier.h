#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/transport/TriggerOccupants.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

// A barrier gate that lifts for cars: open while any body tagged "Car" is in its volume.
class OpenBarrier : public engine::Component {
  public:
    engine::Ref<engine::Animator> ani; // with a bool "open"

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnUpdate() override;

  private:
    void setOpen(bool open);
    TriggerOccupants cars_;
};
