#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// On the ferry: the mini-map centres on the ship from its first frame. When the ship goes, the map
// is handed back to what it followed before.
class BoatMap : public engine::Component {
  public:
    void OnStart() override;
    void OnDeactivated() override;

  private:
    engine::Ref<engine::SceneObject> before_;
};
