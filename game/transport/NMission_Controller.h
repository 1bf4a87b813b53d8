#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class NGame_Controller;

// The set-up of one transport mission, on its mission object. When the scene controller activates the
// object it places what the mission needs (the first car, the trailer or helicopter load, the cars
// already on a carrier, the target bay), shows the objective and starts the countdown. For car-carrier
// missions it moves the bay on from car to car and ends the mission after the last one.
//
// Positions are objects whose transforms give the place; templates are template paths.
class NMission_Controller : public engine::Component {
  public:
    // Raised with the header and the text (in the chosen language) as a mission shows its objective;
    // the scene's message dialog shows them.
    static engine::Event<std::string, std::string> ObjectiveShown;

    int minutes = 0;
    int seconds = 0;
    int reward = 1000;
    float cinimaticDelay = 5.0f; // seconds from the start of the completion cinematic to the dialog
    engine::Ref<engine::SceneObject> startingTrailerPosition;
    engine::Ref<engine::SceneObject> endingTrailerPosition;
    std::vector<engine::Ref<engine::SceneObject>> carSpawnPositions;
    std::vector<engine::Ref<engine::SceneObject>> CarParking_Points; // the bays, in filling order
    std::vector<engine::Ref<engine::SceneObject>> alreadyParkedCarsPositions;
    std::vector<std::string> cars;              // the cars the player drives, one per bay
    std::vector<std::string> parkedCars;        // look-alikes left in a bay once its car is parked
    std::vector<std::string> alreadyParkedCars; // cars on the carrier at the start
    std::string trailer; // the load: a trailer, or the dummy helicopter of "HeliUnloading"
    engine::Ref<engine::SceneObject> carParkingMarker;
    engine::Ref<engine::SceneObject> tempTrailer;
    engine::Ref<engine::SceneObject> tempHeli;
    std::string objective;
    int parkedCarsCount = 0;
    std::string currentMissionType;
    std::string heli;
    engine::Ref<engine::SceneObject> heliPosition;
    bool isNewEverything = false; // the load was spawned by this mission, not taken over
    engine::Ref<NGame_Controller> gameController;

    void OnActivated() override;
    void OnDeactivated() override;

    void ShowPanel();
    void SpawnTrailer();
    void SpawnDummyHeli();
    void SpawnFakeCar(engine::Ref<engine::SceneObject> parkingPos);
    void ActivateNewParkingPoint();

  private:
    void setUp();
    void placeLoad();
    void takeOverHelicopter(engine::SceneObject& helicopter);
    void loadCarrierCars();
    engine::SceneObject* spawnAt(const std::string& path, const engine::Ref<engine::SceneObject>& place,
                                 engine::SceneObject* parent);
    engine::SceneObject* lookAlikeHolder() const;
};
