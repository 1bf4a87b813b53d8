#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <vector>

namespace engine {
class Collider;
class Image;
} // namespace engine

// The bay of a parking level: a car that stays inside its trigger volume for 3 seconds is parked,
// which starts the level's end cinematic and particles. The progress image fills meanwhile.
class CarParking_Point_2 : public engine::Component {
  public:
    int count = 0; // cars parked so far
    engine::Ref<engine::Image> parkingProgress;
    bool isParking = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnUpdate() override;

    engine::Routine ParkingTime();

  private:
    void showProgress(bool shown);
    void forgetGoneColliders();

    // A car touches the volume with each of its body's colliders; it is inside while any of them is.
    std::vector<engine::Ref<engine::Collider>> inside_;
};
