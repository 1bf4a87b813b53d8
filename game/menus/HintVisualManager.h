#pragma once

#include "engine/core/component.h"

// Shows a hint's visuals (the canvas group on its object) only while it is enabled and live, so a hint
// whose animation is switched off does not stand on screen frozen.
class HintVisualManager : public engine::Component {
  public:
    void OnActivated() override;
    void OnDeactivated() override;

  private:
    void show(bool shown);
};
