#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

class CarParking_Point;

// Keeps the HUD's bay indicator (an OnScreen_Target beside it) on the car bay of the mission being
// played, seen through the camera that shows the game, and hides it while no bay is out.
class BayIndicatorFeed : public engine::Component {
  public:
    void OnStart() override;
    void OnUpdate() override;

  private:
    std::vector<engine::Ref<CarParking_Point>> bays_; // every mission's, found once
};
