// "ParkingScene": the controller, the city with its ten levels, the spawn points of the classic
// courses, the cameras, the traffic that rides with the player, and the HUD with the dialogs.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_texture.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/parking/MapView.h"
#include "game/parking/Parking_GameManager.h"
#include "game/parking/TrafficSwitch.h"
#include "game/scenes/kit/audio_manager_object.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/scenes/kit/world_content.h"
#include "game/scenes/parking_scene/city_district.h"
#include "game/scenes/parking_scene/city_levels.h"
#include "game/scenes/parking_scene/parking_content.h"
#include "game/scenes/parking_scene/parking_hud.h"
#include "game/scenes/parking_scene/parking_props.h"
#include "game/state/NAudio_Manager.h"
#include "game/transport/MissionComplete_Cinimatic.h"
#include "game/world/PEDestoryTimed.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace {

// The same key registers the template below and is given to the manager, so the two cannot drift
// apart.
constexpr const char* kEndParticles = "parking/EndParticles";
// Used for both the map camera's orthographic size and the MiniMap's range. Giving them different
// values would make the picture and the map disagree about scale.
constexpr float kMapRange = 90.0f;
constexpr int kMapPixels = 256;

// The sun hangs under the returned root and is switched with it. The skybox is set on the world's
// render settings instead, so it does not depend on the root being active.
engine::SceneObject* environment(engine::World& world) {
    engine::RenderSettings& look = engine::RenderSceneOf(world).settings;
    look.skybox = engine::DaySkyMaterial();
    engine::SceneObject* root = world.CreateObject("Environment");
    engine::SceneObject* sun = world.CreateObject("Sun", root);
    world_content::ApplyLook(world, *sun, "ParkingScene");
    root->SetActive(false); // the controller switches it on
    return root;
}

engine::SceneObject* camera(engine::World& world, const char* name) {
    engine::SceneObject* o = world.CreateObject(name);
    o->AddComponent<engine::Camera>();
    return o;
}

// The mini-map's camera draws into a picture the HUD shows; the map's objects set its range.
engine::SceneObject* mapCamera(engine::World& world) {
    engine::SceneObject* o = camera(world, "MapCamera");
    o->setTag("MiniMapCamera");
    auto* cam = o->GetComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kMapRange;
    // Areas of the picture where nothing is drawn show this flat green instead of the sky.
    cam->clearFlags = engine::CameraClear::solidColor;
    cam->backgroundColor = {0.42f, 0.62f, 0.30f, 1.0f};
    cam->farClipPlane = 400.0f;
    // The square picture is held by shared pointer, so it lives as long as the camera or another
    // holder keeps it.
    cam->targetTexture = std::make_shared<engine::RenderTexture>(kMapPixels, kMapPixels);
    o->AddComponent<MapCameraRig>();
    o->SetActive(false);
    return o;
}

engine::SceneObject* mapObjects(engine::World& world) {
    engine::SceneObject* o = world.CreateObject("MapObjects");
    auto* view = o->AddComponent<engine::MiniMap>();
    view->range = kMapRange;
    view->rotateWithPlayer = true;
    o->SetActive(false);
    return o;
}

// Turns raw pointers into engine references one for one and in the same order, so an index into
// the result still means the same level.
std::vector<engine::Ref<engine::SceneObject>> refs(const std::vector<engine::SceneObject*>& objects) {
    return {objects.begin(), objects.end()};
}

// The roads object must already carry its RoadGraph, so city_levels::Roads has to run before this.
engine::SceneObject* traffic(engine::World& world, engine::SceneObject* city, engine::SceneObject* roads,
                             const parking_content::CityDistrict& district,
                             const std::vector<engine::SceneObject*>& levels) {
    engine::SceneObject* o = world.CreateObject("Traffic");
    auto* spawner = o->AddComponent<engine::TrafficSpawner>();
    spawner->roads = roads->GetComponent<engine::RoadGraph>();
    spawner->carCount = district.trafficCars;
    spawner->pedestrianCount = 0;
    spawner->radius = 150.0f;
    // The disabled spawner and the inactive object are separate switches: activating the object
    // alone leaves the spawner disabled. TrafficSwitch receives the spawner together with the city
    // and the levels.
    spawner->setEnabled(false);
    auto* gate = o->AddComponent<TrafficSwitch>();
    gate->city = city;
    gate->spawner = spawner;
    gate->levels = refs(levels);
    o->SetActive(false);
    return o;
}

// The order follows the dependencies: the city comes before its roads, and the cameras, levels and
// HUD come before the manager, which is handed pointers to them. The parts that belong to a
// certain mode or moment are created inactive here.
void buildParkingScene(engine::World& world) {
    const parking_content::Content& content = parking_content::Current();
    audio_manager_object::Build(world);
    engine::SceneObject* env = environment(world);

    engine::SceneObject* city = city_district::Build(world, content.district);
    engine::SceneObject* roads = city_levels::Roads(world, city, content.district);
    engine::SceneObject* cityLevels = world.CreateObject("CityLevels");
    const city_levels::Built built = city_levels::Build(world, cityLevels, content.city);

    engine::SceneObject* classicSpawns = world.CreateObject("ClassicSpawnPoints");
    std::vector<engine::SceneObject*> classicPoints;
    // Names count from 1 while the list counts from 0, so content.classic[0] is "SpawnPoint1".
    // With no classic courses the loop adds nothing and the list handed to the manager is empty.
    for (std::size_t i = 0; i < content.classic.size(); ++i) {
        engine::SceneObject* point = world.CreateObject("SpawnPoint" + std::to_string(i + 1), classicSpawns);
        parking_props::Place(point, content.classic[i].spawn);
        classicPoints.push_back(point);
    }

    engine::SceneObject* main = camera(world, "MainCamera");
    main->setTag("MainCamera");
    main->AddComponent<engine::VehicleCamera>()->vehicleKind = "car";
    engine::SceneObject* cinematic = camera(world, "CinematicCamera");
    // The component is given its own object as the camera, and that object is then switched off so
    // that the main camera is the one in use at the start.
    cinematic->AddComponent<MissionComplete_Cinimatic>()->cam = cinematic;
    cinematic->SetActive(false);
    engine::SceneObject* map = mapCamera(world);

    const parking_hud::Hud hud = parking_hud::Build(world);

    engine::SceneObject* controller = world.CreateObject("GameManager");
    auto* manager = controller->AddComponent<Parking_GameManager>();
    // The lists ending in _1 belong to the classic courses and those ending in _2 to the city
    // levels.
    manager->SpawnPoints_1 = refs(classicPoints);
    manager->SpawnPoints_2 = refs(built.spawnPoints);
    manager->Levels_2 = refs(built.levels);
    manager->paringImg = hud.progress;
    manager->healthBar = hud.health;
    // Both lookups depend on parking_hud::Build having already put the dialogs under the canvas,
    // and on the names being the shared constants.
    manager->repairDialog = hud.canvas->FindChild(in_game_dialogs::kRepair);
    manager->completeDilog = hud.canvas->FindChild(in_game_dialogs::kParkingComplete);
    manager->CityObjects = city;
    manager->checkPoint = city_levels::CheckPoint(world, content.district.roadWidth);
    manager->MapCanvas = hud.mapCanvas;
    manager->MapCam = map;
    manager->MapObj = mapObjects(world);
    manager->TrafficObj = traffic(world, city, roads, content.district, built.levels);
    manager->Environment = env;
    manager->cienmaticCamera = cinematic;
    manager->mainCamera = main;
    // This is a catalogue key rather than an object; the effect is built from the template
    // registered under it.
    manager->EndParticles = kEndParticles;
    manager->levelNoText = hud.caption;
}

// Builds one complete celebration object: a burst of 220 particles, each lasting 2.6, and a sound.
// It is registered as a template and not placed in the scene by buildParkingScene.
engine::SceneObject* endParticles(engine::World& world) {
    engine::SceneObject* o = world.CreateObject("EndParticles");
    auto* burst = o->AddComponent<engine::ParticleSystem>();
    burst->burstCount = 220;
    burst->startSpeed = 11.0f;
    burst->lifetime = 2.6f;
    o->AddComponent<PEDestoryTimed>();
    auto* cheer = o->AddComponent<engine::AudioSource>();
    cheer->clip = engine::ClipLibrary::Find("success");
    // The sound starts when the object wakes, so whoever creates the effect needs no separate call
    // to play it.
    cheer->playOnAwake = true;
    return o;
}

// The initialiser runs during static initialisation, which puts the scene and the template in
// their catalogues before they are asked for by name. The constant exists to trigger that call,
// and its value carries no information. The builders themselves are passed as functions and do not
// run here.
const bool registered = [] {
    engine::SceneCatalog::Register("ParkingScene", buildParkingScene);
    engine::TemplateCatalog::Register(kEndParticles, endParticles);
    return true;
}();

} // namespace
