#pragma once

#include "engine/core/component.h"

// Shows the medium rectangle at the bottom left while its scene object is active.
class ShowBigBanner : public engine::Component {
  public:
    void OnActivated() override;
    void OnDeactivated() override;
};
