#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

// Keys and pad buttons for the HUD's buttons: "Detach" and "Reset" of the player's bindings press them
// as a tap would (nothing while a button is hidden). "Pause" is the UI focus navigation's: it also
// resumes, in both gameplay scenes.
class HudShortcuts : public engine::Component {
  public:
    engine::Ref<engine::Button> detach;
    engine::Ref<engine::Button> reset;

    void OnUpdate() override;
};
