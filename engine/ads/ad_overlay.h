#pragma once

#include "engine/core/component.h"

namespace engine {

// Draws what the ad networks put on screen, in the immediate-mode GUI pass: the full-screen ad card,
// the banners in their slots and the page a tapped banner opens. The player's taps go back to the
// networks. It lives on an object of its own that survives scene loads.
class AdOverlay : public Component {
  public:
    void OnGui() override;
};

} // namespace engine
