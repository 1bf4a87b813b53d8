#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Collider;
class Image;
class MeshRenderer;
} // namespace engine

// The drop-off bay of trailer and helicopter missions: once the towed trailer (or the helicopter)
// has stayed inside for the parking time, the mission is done and the complete dialog opens.
class ParkingPoint : public engine::Component {
  public:
    float scrollSpeed = 0.5f; // texture units per second along the marking
    engine::Ref<engine::MeshRenderer> rend;
    engine::Ref<engine::Image> parkingProgress;
    bool isTrailer = false;
    bool isParking = false;
    float parkingTime = 3.0f; // seconds

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    engine::Routine ParkingTime();
};
