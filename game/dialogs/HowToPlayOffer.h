#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// Shows the offer of the how-to-play panel once, at the first start of the menu (after the first-run
// money has been granted); the player takes it or skips it. Remembered under "HowToPlayOffered".
class HowToPlayOffer : public engine::Component {
  public:
    static constexpr const char* kOfferedKey = "HowToPlayOffered";
    engine::Ref<engine::SceneObject> offer;

    void OnStart() override;
};
