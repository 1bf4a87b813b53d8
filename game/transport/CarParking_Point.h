#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Collider;
class Image;
class SceneObject;
} // namespace engine

class NMission_Controller;

// The car bay of the car-carrier missions: a car (a collider tagged "Car") that stays inside for three
// seconds counts as parked; a look-alike takes its place and the mission moves the bay on to the
// next position, until the last car ends the mission. The one bay object serves the whole mission.
class CarParking_Point : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> tempCar; // the car in the bay (its vehicle controller's object)
    engine::Ref<::NMission_Controller> NMission_Controller;
    int count = 0; // cars parked in this bay object so far
    engine::Ref<engine::Image> parkingProgress;
    bool isParking = false;

    void OnActivated() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    engine::Routine ParkingTime();
    void showProgress(bool shown);
};
