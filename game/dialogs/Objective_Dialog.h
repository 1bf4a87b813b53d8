#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// The objective banner of the earlier mission list: for six seconds from its first frame it shows
// the truck panel on odd missions and the car-carrier panel on even ones, fading in and out.
class Objective_Dialog : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> truckObjectDialog;
    engine::Ref<engine::SceneObject> carTransporterObjectiveDialog;

    void OnStart() override;
    void DeActivate();
};
