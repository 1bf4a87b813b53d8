#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// Opens the how-to-play panel once, at the first start of the menu (after the first-run money has
// been granted); the player can dismiss it at once. Remembered under "HowToPlayOffered".
class HowToPlayOffer : public engine::Component {
  public:
    static constexpr const char* kOfferedKey = "HowToPlayOffered";
    engine::Ref<engine::SceneObject> panel;

    void OnStart() override;
};
