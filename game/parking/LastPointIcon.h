#pragma once

#include "engine/core/component.h"

// On the checkpoint of a city parking level: once the last checkpoint is passed (the marker goes), the
// car bay appears on the mini-map.
class LastPointIcon : public engine::Component {
  public:
    void OnDeactivated() override;
};
