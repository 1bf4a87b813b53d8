#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

#include <vector>

namespace engine {
class SceneObject;
class World;
} // namespace engine

class NGame_Controller;

// Marks a vehicle the player drives or flies in the transport scene: the trucks, the mission cars and
// the helicopters (a dummy helicopter becomes flyable when a later mission takes it over).
class PlayerVehicle : public engine::Component {
  public:
    bool flying = false;

    void OnActivated() override;
    void OnDeactivated() override;
};

// Which player vehicle the cameras follow and the controls drive. The newest ground vehicle is driven
// while the driving view is shown; the current mission's helicopter is flown while the helicopter
// view is shown; every other player vehicle stands with its input off.
class PlayerViewDirector : public engine::Component {
  public:
    void OnUpdate() override;

  private:
    engine::Ref<engine::SceneObject> lastFlown_;
};

namespace transport {

// The live player vehicles of a world, in the order they became live.
class PlayerVehicles : public engine::System {
  public:
    void Add(PlayerVehicle& vehicle);
    void Remove(PlayerVehicle& vehicle);
    void ComponentGoingAway(engine::Component& component) override;
    const std::vector<engine::Ref<PlayerVehicle>>& live() const { return live_; }

  private:
    std::vector<engine::Ref<PlayerVehicle>> live_;
};
PlayerVehicles& PlayerVehiclesOf(engine::World& world);

// The ground vehicle that became live last, or null.
engine::SceneObject* NewestGroundVehicle(engine::World& world);
// The helicopter the current mission flies: its own, else the newest flying vehicle.
engine::SceneObject* MissionHelicopter(NGame_Controller& controller);
// The vehicle the player controls now: the helicopter in the helicopter view, else the ground vehicle.
engine::SceneObject* ControlledVehicle(NGame_Controller& controller);
bool HelicopterViewShown(const NGame_Controller& controller);

// Shows the helicopter camera and controls (or the driving ones) and hides the other pair.
void ShowHelicopterView(NGame_Controller& controller, bool helicopter);
// Moves the traffic spawner onto a vehicle and lets it ride there, so traffic keeps appearing around it.
void CarryTrafficSpawner(NGame_Controller& controller, engine::SceneObject& vehicle);
// Puts the controlled vehicle back upright, keeping its heading, 3 units higher.
void ResetPlayerVehicle(NGame_Controller& controller);

} // namespace transport
