#pragma once

#include "engine/core/component.h"

#include <string>

// The health-refill offer: a rewarded video restores full health and hides the fill-power button.
class IncreaseHealth : public engine::Component {
  public:
    void OnActivated() override;
    void OnDeactivated() override;

    void Buttons(std::string name);
    void onRewardedVideoFinished();
};
