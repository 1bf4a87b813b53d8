#pragma once

#include "engine/core/component.h"

// Per-scene screen and pacing settings: 30 frames per second, a resolution of 80 % of the screen in
// full screen, and a screen that never dims or sleeps.
class PerformanceSettings : public engine::Component {
  public:
    void OnStart() override;
};
