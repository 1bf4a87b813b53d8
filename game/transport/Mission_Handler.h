#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class Game_Handler;

// One job of the depot's list: the trailers it spawns from the resources, the cars to load onto the
// carrier (one per bay) or the cars already loaded on the trailer, its countdown and its reward.
class Mission_Handler : public engine::Component {
  public:
    static constexpr const char* kCarTrailer = "VehicleAssets/CarTrailer";
    static constexpr const char* kIronTrailer = "VehicleAssets/IronTrailer";

    int minutes = 0;
    int seconds = 0;
    std::vector<engine::Ref<engine::SceneObject>> startingTrailerPositions;
    std::vector<int> trailerRewards; // element 0 is the job's reward
    engine::Ref<engine::SceneObject> endingPosition;
    std::vector<engine::Ref<engine::SceneObject>> trailers;
    std::vector<engine::Ref<engine::SceneObject>> carSpawnPositions;
    std::vector<std::string> cars; // template paths
    std::vector<engine::Ref<engine::SceneObject>> CarParking_Points;
    engine::Ref<engine::SceneObject> carParkingMarker;
    engine::Ref<::Game_Handler> Game_Handler;
    std::vector<engine::Ref<engine::SceneObject>> parkedCars;

    void OnDeactivated() override;

    void ActivateMission();
    void SpwanTrailer(std::string path, int index);
    void ActivateNewParkingPoint(int index);
    // What keeps job `number` from being set up ("FIELD: what is wrong"; "" when nothing does).
    std::string CheckArrays(int number) const;

  private:
    engine::SceneObject* spawnCar(std::size_t index, engine::SceneObject* parent);
    void followWithCamera(engine::SceneObject* vehicle);
};
