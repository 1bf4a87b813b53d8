#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

// The controller of "ParkingScene": builds the level picked in the menu (a classic course from its
// template, or one of the city levels placed in the scene), puts the chosen car on the level's spawn
// point, and, once the bay reports a parked car, runs the completion camera and opens the complete
// dialog. The bay, the player car's script and the city path follower reach it through Instance.
class Parking_GameManager : public engine::Component {
  public:
    // The live controller, null while there is none.
    static Parking_GameManager* Instance;

    engine::Ref<engine::SceneObject> currentLevel; // the classic course built at start
    engine::Ref<engine::SceneObject> currentCar;
    std::vector<engine::Ref<engine::SceneObject>> SpawnPoints_1; // classic courses, by level index
    std::vector<engine::Ref<engine::SceneObject>> SpawnPoints_2; // city levels, by level index
    std::vector<engine::Ref<engine::SceneObject>> Levels_2;      // city levels; child 0 holds the path
    engine::Ref<engine::Image> paringImg;                        // the bay's progress image
    engine::Ref<engine::Image> healthBar;                        // fill amount = vehicleHealth
    float vehicleHealth = 100.0f;                                // 1 = full once the level is set up
    engine::Ref<engine::SceneObject> repairDialog;
    engine::Ref<engine::SceneObject> completeDilog;
    engine::Ref<engine::SceneObject> CityObjects;
    engine::Ref<engine::SceneObject> checkPoint;
    engine::Ref<engine::SceneObject> MapCanvas;
    engine::Ref<engine::SceneObject> MapCam;
    engine::Ref<engine::SceneObject> MapObj;
    engine::Ref<engine::SceneObject> TrafficObj;
    engine::Ref<engine::SceneObject> Environment;
    engine::Ref<engine::SceneObject> cienmaticCamera;
    engine::Ref<engine::SceneObject> mainCamera;
    std::string EndParticles; // template path of the celebration burst
    engine::Ref<engine::Text> levelNoText;

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    void MapOnOff();
    void cienmaticCamMethod();
    void PlayEndParticles();
    void CompleteLevel();
    void SpawnAndReplace_PlayerCar();

  private:
    void setUpClassicLevel(int level, int car);
    void setUpCityLevel(int level, int car);
    engine::SceneObject* spawnCar(int car, const std::vector<engine::Ref<engine::SceneObject>>& spawnPoints,
                                  int level);
    void handProgressImageToBay();
    void followWithCamera(engine::SceneObject* car);
};
