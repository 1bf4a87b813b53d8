#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace engine {
class SceneObject;
}

// The day or night sky chosen in the menu: by night the night sky and no sunlight, by day the
// sunlight and the day sky.
class SkyboxController : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> light; // the daylight source
    engine::MaterialPtr sky1;               // day sky
    engine::MaterialPtr sky2;               // night sky

    void OnStart() override;
};
