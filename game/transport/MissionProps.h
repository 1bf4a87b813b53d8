#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// What a mission brings into the world when it starts (the ferry to load, the helicopter
// transporter): made from templates at their places as the mission object becomes active, standing
// on their own from then on, so that they can outlive the mission the way its loads do.
class MissionProps : public engine::Component {
  public:
    std::vector<std::string> templates;
    std::vector<engine::Ref<engine::SceneObject>> places;

    void OnActivated() override;

  private:
    std::vector<engine::Ref<engine::SceneObject>> made_;
};
