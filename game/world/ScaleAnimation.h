#pragma once

#include "engine/core/component.h"

// Pulses its object (a badge or a button that wants attention): grows to `scaleUp` and back, over and
// over, while it is shown; hidden, it rests at its normal size.
class ScaleAnimation : public engine::Component {
  public:
    float scaleUp = 1.3f;  // peak scale
    float animTime = 0.3f; // seconds from rest to peak

    void OnActivated() override;
    void OnDeactivated() override;
};
