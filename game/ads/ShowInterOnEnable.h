#pragma once

#include "engine/core/component.h"

// Shows an interstitial each time its scene object becomes active.
class ShowInterOnEnable : public engine::Component {
  public:
    void OnActivated() override;
};
