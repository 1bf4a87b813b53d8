#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class RoadGraph;
class TrafficCar;
class Pedestrian;

// Keeps the streets around it busy: AI cars on the lanes and people on the sidewalks of the road
// graph, within `radius` of wherever the spawner is (it rides on the player's vehicle). Cars and
// people that fall too far behind, or that a crash left far from their lane, are brought back at
// a free place ahead of the pack, out of the way. They come from the templates "traffic/NAME" and
// "pedestrians/Male" / "pedestrians/Female" when those are registered (with their looks), else are
// built bare from the vehicles file. The spawner removes them when it is destroyed.
class TrafficSpawner : public Component {
  public:
    Ref<RoadGraph> roads; // the town's roads; the scene's first RoadGraph if unset
    int carCount = 20;
    int pedestrianCount = 30;
    float radius = 160.0f;              // metres: where the traffic lives
    float minSpawnDistance = 45.0f;     // metres: nothing appears closer than this once going
    float femaleShare = 0.5f;           // of the people, tagged "FemalePedestrain" (else "Pedestrain")
    std::vector<std::string> carModels; // traffic tuning names; all of them if empty
    // Places no car is put down near (a level's bay and checkpoints, say), within keepClearRadius.
    std::vector<glm::vec3> keepClear;
    float keepClearRadius = 12.0f;
    std::uint32_t seed = 12345;

    const std::vector<Ref<TrafficCar>>& cars() const { return cars_; }
    const std::vector<Ref<Pedestrian>>& pedestrians() const { return people_; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

  private:
    RoadGraph* graph();
    std::uint32_t random();
    void fill(bool firstFill);
    bool placeCar(TrafficCar& car, bool nearAllowed);
    bool kept(glm::vec3 at) const;
    bool placePedestrian(Pedestrian& person, bool nearAllowed);
    void recycle();

    std::vector<Ref<TrafficCar>> cars_;
    std::vector<Ref<Pedestrian>> people_;
    std::uint32_t state_ = 0;
    float sinceCheck_ = 0.0f;
    bool filled_ = false;
};

} // namespace engine
