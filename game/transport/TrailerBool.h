#pragma once

#include "engine/core/component.h"

// Lets a new mission couple again after a delivery: before its first frame it clears
// Game_Manager.isMissionDone. Placed where each mission's start runs it.
class TrailerBool : public engine::Component {
  public:
    void OnStart() override;
};
