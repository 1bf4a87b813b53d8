#pragma once

#include "engine/core/component.h"

// Deep water: a car that drives into this trigger volume opens the transport scene's drowned dialog.
class Water_Collision : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
