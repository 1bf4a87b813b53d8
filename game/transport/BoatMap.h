#pragma once

#include "engine/core/component.h"

// On the ferry: from its first frame the mini-map is centred on the ship, which carries the load, while
// guidance keeps measuring from the player. When the ship goes, the map follows the player again.
class BoatMap : public engine::Component {
  public:
    void OnStart() override;
    void OnActivated() override;
    void OnDeactivated() override;

  private:
    bool started_ = false;
};
