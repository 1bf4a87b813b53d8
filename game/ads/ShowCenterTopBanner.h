#pragma once

#include "engine/core/component.h"

// Shows the top-centre banner while its scene object is active.
class ShowCenterTopBanner : public engine::Component {
  public:
    void OnActivated() override;
    void OnDeactivated() override;
};
