#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

// A loading overlay that takes itself away: three seconds of real time after it appears (the game may
// be paused meanwhile), it deactivates its own object.
class Loading : public engine::Component {
  public:
    static constexpr float kShownSeconds = 3.0f;

    void OnActivated() override;

  private:
    engine::Routine hideLater();
};
