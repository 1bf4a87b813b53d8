#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// Shows the HUD's detach button only in the missions where the player tows a trailer with a truck
// ("TruckTransport"); in the others there is nothing to detach.
class DetachButtonSwitch : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> button;

    void OnUpdate() override;
};
