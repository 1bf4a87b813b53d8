#pragma once

#include "engine/core/component.h"

// A prop that belongs to the ship it stands on: before its first frame it becomes a child of the
// scene's ship (tagged "Ship"), so that it leaves with the ship.
class RideWithShip : public engine::Component {
  public:
    void OnStart() override;
};
