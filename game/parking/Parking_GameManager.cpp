/*
 * Sets up a parking level and later runs its ending. OnStart picks the classic or the city set-up,
 * and each makes the level present first, then spawns the car, then gives the progress image to
 * the level's live bay. When a car is parked, the bay calls cienmaticCamMethod and
 * PlayEndParticles, and the complete dialog follows after a delay. currentCar ties these steps
 * together: it may be null when spawning failed, so its users test it, and
 * SpawnAndReplace_PlayerCar has to renew it along with the camera's target.
 */
#include "game/parking/Parking_GameManager.h"

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicles/vehicle_camera.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/ads/IAdManager.h"
#include "game/parking/CarParking_Point_2.h"
#include "game/state/Game_Manager.h"
#include "game/state/MenuChoices.h"
#include "game/transport/MissionComplete_Cinimatic.h"

#include <exception>

Parking_GameManager* Parking_GameManager::Instance = nullptr;

namespace {
constexpr float kCitySpeedLimit = 60.0f;
constexpr float kCompleteDialogDelay = 6.0f;
// Added along the world's axes, whichever way the car faces: a car at (10, 0, 40) puts the camera
// at (10, 20, 25).
const glm::vec3 kCinematicOffset{0.0f, 20.0f, -15.0f};

// Both captions end inside an open colour tag; OnStart appends the level number and the closing
// tag.
const char* const kClassicCaption = "Chapter:  <color=red>Classic</color>  :  Level No <color=green>";
const char* const kCityCaption = "Chapter:  <color=red>City</color>  :  Level No <color=green>";

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Car numbers count from 0 and template names from 1, so car 0 is "cars/car1".
std::string carTemplate(int car) { return "cars/car" + std::to_string(car + 1); }

void logAnalytics(const std::string& name) {
    try {
        engine::Analytics::LogEvent(name);
    } catch (const std::exception&) {
        // Analytics never stands in the player's way.
    }
}

// The first bay that is live: the one of the level being played (the other city levels are inactive).
CarParking_Point_2* liveBay(engine::World& world) {
    CarParking_Point_2* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& o) {
        // The visit still runs over the remaining objects after a match, so they return here at
        // once and the first bay found is kept.
        if (found || !o.activeInHierarchy()) return;
        if (auto* bay = o.GetComponent<CarParking_Point_2>(); bay && bay->isLive()) found = bay;
    });
    return found;
}
} // namespace

// Set at creation and not in OnStart, because other components read Instance in their own OnStart,
// as the path follower does to get checkPoint.
void Parking_GameManager::OnCreated() { Instance = this; }

void Parking_GameManager::OnDestroyed() {
    // If another controller has already taken over Instance, destroying this one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

void Parking_GameManager::OnStart() {
    if (IAdManager::Instance) IAdManager::Instance->HideCenterTopBanner();
    setActive(Environment, true);
    vehicleHealth = 1.0f;
    const Game_Manager& game = *Game_Manager::Instance();
    const bool classic = MenuChoices::MyParkingMode == ParkingMode::classic;
    if (classic)
        setUpClassicLevel(game.missionNumber, game.vehicle_number);
    else
        setUpCityLevel(game.missionNumber, game.vehicle_number);

    // Comes after the set-up, which spawns the car. The parent is set before the local position,
    // since that position is relative to the parent: zero puts the object on the car's origin.
    if (TrafficObj && currentCar) {
        TrafficObj->SetParent(currentCar.get());
        TrafficObj->SetActive(true);
        TrafficObj->transform().setLocalPosition(glm::vec3(0.0f));
    }
    if (levelNoText)
        levelNoText->text = std::string(classic ? kClassicCaption : kCityCaption) +
                            std::to_string(game.missionNumber + 1) + "</color>";
    // The event carries the level index as stored, while the caption adds 1: the level shown as
    // number 1 is logged with 0.
    logAnalytics(std::string(classic ? "Level_Start_Classic_Parking " : "Level_Start_City_Parking ") +
                 std::to_string(game.missionNumber));
}

// Builds the course from its template at the world's origin; level index 0 gives
// "parkinglevels/Level1". The course has to exist before the image is handed over, because its bay
// is part of it. A missing template is logged and the set-up carries on, so the car is still
// spawned.
void Parking_GameManager::setUpClassicLevel(int level, int car) {
    setActive(CityObjects, false);
    const std::string course = "parkinglevels/Level" + std::to_string(level + 1);
    currentLevel = world().Instantiate(course, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!currentLevel)
        engine::Log::Error("Parking_GameManager: there is no classic course \"" + course + "\"");
    currentCar = spawnCar(car, SpawnPoints_1, level);
    handProgressImageToBay();
}

// City levels already stand in the scene, so the chosen one is only switched on. That must happen
// before the image is handed over, as the search skips bays on inactive objects. An index outside
// Levels_2, or an empty slot, is logged and the set-up carries on.
void Parking_GameManager::setUpCityLevel(int level, int car) {
    MapOnOff();
    setActive(CityObjects, true);
    if (level >= 0 && std::size_t(level) < Levels_2.size() && Levels_2[std::size_t(level)])
        Levels_2[std::size_t(level)]->SetActive(true);
    else
        engine::Log::Error("Parking_GameManager: there is no city level " + std::to_string(level));
    currentCar = spawnCar(car, SpawnPoints_2, level);
    // Only city levels cap the speed here; on a classic course the car keeps the maximum its
    // template gives it.
    if (currentCar)
        if (auto* controller = currentCar->GetComponent<engine::VehicleController>())
            controller->maxSpeed = kCitySpeedLimit;
    handProgressImageToBay();
}

// Puts the car at the position and rotation of the level's spawn point, from the list the caller
// passes for its mode, and points the driving camera at it. A missing spawn point or car template
// is logged and gives null, which the caller stores in currentCar.
engine::SceneObject*
Parking_GameManager::spawnCar(int car, const std::vector<engine::Ref<engine::SceneObject>>& spawnPoints,
                              int level) {
    if (level < 0 || std::size_t(level) >= spawnPoints.size() || !spawnPoints[std::size_t(level)]) {
        engine::Log::Error("Parking_GameManager: level " + std::to_string(level) + " has no spawn point");
        return nullptr;
    }
    const engine::Transform& spawn = spawnPoints[std::size_t(level)]->transform();
    engine::SceneObject* spawned = world().Instantiate(carTemplate(car), spawn.position(), spawn.rotation());
    if (!spawned) engine::Log::Error("Parking_GameManager: there is no car \"" + carTemplate(car) + "\"");
    followWithCamera(spawned);
    return spawned;
}

// Call it once the level is in place and active. A bay that gets no image still times the car; it
// just has nothing to fill.
void Parking_GameManager::handProgressImageToBay() {
    if (CarParking_Point_2* bay = liveBay(world()))
        bay->parkingProgress = paringImg;
    else
        engine::Log::Error("Parking_GameManager: the level has no parking bay");
}

// The driving camera follows whichever car the player drives now.
void Parking_GameManager::followWithCamera(engine::SceneObject* car) {
    if (!car || !mainCamera) return;
    if (auto* follow = mainCamera->GetComponent<engine::VehicleCamera>()) follow->SetTarget(car);
}

// Only switches the map's objects on, whatever their state was; calling it again does not turn
// them off.
void Parking_GameManager::MapOnOff() {
    setActive(MapCanvas, true);
    setActive(MapCam, true);
    setActive(MapObj, true);
}

// Swaps the driving camera for the cinematic one, sets that one up on the current car and
// schedules the complete dialog. The driving camera goes off first, so the two are not active
// together.
void Parking_GameManager::cienmaticCamMethod() {
    setActive(mainCamera, false);
    setActive(cienmaticCamera, true);
    if (currentCar) {
        if (MissionComplete_Cinimatic::Instance) MissionComplete_Cinimatic::Instance->target = currentCar;
        if (cienmaticCamera)
            cienmaticCamera->transform().setPosition(currentCar->transform().position() + kCinematicOffset);
    }
    // Stands outside the car test, so the dialog opens 6 seconds later even when there is no car
    // to film.
    Invoke("CompleteLevel", kCompleteDialogDelay);
}

// Leaves the burst at the place and angle the car has at this moment; it is not parented to the
// car. Without a car or a template path nothing is spawned.
void Parking_GameManager::PlayEndParticles() {
    if (!currentCar || EndParticles.empty()) return;
    const engine::Transform& car = currentCar->transform();
    world().Instantiate(EndParticles, car.position(), car.rotation());
}

void Parking_GameManager::CompleteLevel() { setActive(completeDilog, true); }

// Exchanges the player's car on the spot, for example after a choice in the garage. The new car is
// read from Game_Manager, so vehicle_number has to hold the choice before this is called. Without
// a current car there is no place to put the new one, and nothing happens.
void Parking_GameManager::SpawnAndReplace_PlayerCar() {
    if (!currentCar) return;
    // Position and rotation are copied before the old car is destroyed, because the new one is
    // built from them.
    const glm::vec3 position = currentCar->transform().position();
    const glm::quat rotation = currentCar->transform().rotation();
    // Out of the physics at once, so that the two cars never meet in the next step.
    currentCar->SetActive(false);
    world().Destroy(currentCar.get());
    currentCar =
        world().Instantiate(carTemplate(Game_Manager::Instance()->vehicle_number), position, rotation);
    // The camera was following the car just destroyed, so it needs the new one as its target.
    followWithCamera(currentCar.get());
}

namespace {
// CompleteLevel is registered under the same text that cienmaticCamMethod passes to Invoke; keep
// the two spellings equal when renaming.
const auto registered = engine::Reflect<Parking_GameManager>("Parking_GameManager")
                            .Field("currentLevel", &Parking_GameManager::currentLevel)
                            .Field("currentCar", &Parking_GameManager::currentCar)
                            .Field("SpawnPoints_1", &Parking_GameManager::SpawnPoints_1)
                            .Field("SpawnPoints_2", &Parking_GameManager::SpawnPoints_2)
                            .Field("Levels_2", &Parking_GameManager::Levels_2)
                            .Field("paringImg", &Parking_GameManager::paringImg)
                            .Field("healthBar", &Parking_GameManager::healthBar)
                            .Field("vehicleHealth", &Parking_GameManager::vehicleHealth)
                            .Field("repairDialog", &Parking_GameManager::repairDialog)
                            .Field("completeDilog", &Parking_GameManager::completeDilog)
                            .Field("CityObjects", &Parking_GameManager::CityObjects)
                            .Field("checkPoint", &Parking_GameManager::checkPoint)
                            .Field("MapCanvas", &Parking_GameManager::MapCanvas)
                            .Field("MapCam", &Parking_GameManager::MapCam)
                            .Field("MapObj", &Parking_GameManager::MapObj)
                            .Field("TrafficObj", &Parking_GameManager::TrafficObj)
                            .Field("Environment", &Parking_GameManager::Environment)
                            .Field("cienmaticCamera", &Parking_GameManager::cienmaticCamera)
                            .Field("mainCamera", &Parking_GameManager::mainCamera)
                            .Field("EndParticles", &Parking_GameManager::EndParticles)
                            .Field("levelNoText", &Parking_GameManager::levelNoText)
                            .Op("MapOnOff", &Parking_GameManager::MapOnOff)
                            .Op("cienmaticCamMethod", &Parking_GameManager::cienmaticCamMethod)
                            .Op("PlayEndParticles", &Parking_GameManager::PlayEndParticles)
                            .Op("CompleteLevel", &Parking_GameManager::CompleteLevel)
                            .Op("SpawnAndReplace_PlayerCar", &Parking_GameManager::SpawnAndReplace_PlayerCar);
} // namespace
