// "MainScene": the one world of the 36 transport missions. The scene controller, the city and its
// surroundings, the traffic that rides with the player, the cameras, the checkpoint marker, the
// mini-map's picture, the HUD with every in-game dialog, and the mission objects from
// content/missions.json.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_scene.h"
#include "engine/traffic/keep_clear.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/scenes/kit/audio_manager_object.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/world_content.h"
#include "game/scenes/main_scene/ambient.h"
#include "game/scenes/main_scene/areas.h"
#include "game/scenes/main_scene/city.h"
#include "game/scenes/main_scene/limo_guests.h"
#include "game/scenes/main_scene/map_picture.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/scenes/main_scene/mission_markers.h"
#include "game/scenes/main_scene/mission_objects.h"
#include "game/scenes/main_scene/moving_scenery.h"
#include "game/scenes/main_scene/transport_hud.h"
#include "game/state/Game_Manager.h"
#include "game/state/NAudio_Manager.h"
#include "game/transport/MissionComplete_Cinimatic.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/PlayerVehicle.h"
#include "game/world/SkyboxController.h"

#include <glm/gtc/quaternion.hpp>

namespace {

namespace palette = engine::palette;

// Applies to the gameplay, helicopter and cinematic cameras alike, as they are all made by
// camera().
constexpr float kViewDistance = 900.0f;

// The sky and the sun; the controller switches it on, and the sky controller picks day or night.
engine::SceneObject* environment(engine::World& world) {
    // These settings belong to the world's render scene and not to the object below, so they hold
    // even while that object is switched off.
    engine::RenderSettings& look = engine::RenderSceneOf(world).settings;
    look.skybox = engine::DaySkyMaterial();
    look.shadowDistance = 90.0f;
    engine::SceneObject* root = world.CreateObject("Environment");
    engine::SceneObject* sun = world.CreateObject("Sun", root);
    world_content::ApplyLook(world, *sun, "MainScene");
    auto* sky = root->AddComponent<SkyboxController>();
    sky->light = sun;
    sky->sky1 = engine::DaySkyMaterial();
    sky->sky2 = engine::NightSkyMaterial();
    // Also silences the sun, which is a child of this object.
    root->SetActive(false);
    return root;
}

engine::SceneObject* camera(engine::World& world, const char* name) {
    engine::SceneObject* o = world.CreateObject(name);
    auto* cam = o->AddComponent<engine::Camera>();
    cam->farClipPlane = kViewDistance;
    // All three cameras carry this tag. The helicopter and cinematic ones start inactive, which
    // leaves the vehicle camera as the one in use at the start.
    o->setTag("MainCamera");
    return o;
}

engine::SceneObject* vehicleCamera(engine::World& world) {
    engine::SceneObject* o = camera(world, "VehicleCamera");
    auto* follow = o->AddComponent<engine::VehicleCamera>();
    // Passed as a function so that the camera reads the current state on each call and not the
    // state at build time. Game_Manager must exist whenever it is called.
    follow->towing = [] { return Game_Manager::Instance()->isTrailerAttach; };
    return o;
}

engine::SceneObject* heliCamera(engine::World& world) {
    // Uses the same follow component as the road camera, set for a helicopter with its own
    // distance and heights.
    engine::SceneObject* o = camera(world, "HeliCamera");
    auto* follow = o->AddComponent<engine::VehicleCamera>();
    follow->vehicleKind = "helicopter";
    follow->distance = 17.0f;
    follow->height = 7.0f;
    follow->lookHeight = 1.5f;
    follow->hangingReach = 12.0f; // a slung car or kennel, on its 6 m cable
    o->SetActive(false);
    return o;
}

engine::SceneObject* cinematicRig(engine::World& world) {
    engine::SceneObject* rig = world.CreateObject("MissionCompleteCinematic");
    engine::SceneObject* cam = camera(world, "CinematicCamera");
    cam->SetParent(rig);
    // The rig is still where it was created, so this places the camera 20 up and 15 behind it.
    cam->transform().setPosition({0.0f, 20.0f, -15.0f});
    rig->AddComponent<MissionComplete_Cinimatic>()->cam = cam;
    // Switching off the rig switches off its camera too, so the camera needs no call of its own.
    rig->SetActive(false);
    return rig;
}

// The checkpoint marker: a glowing gate the player drives (or flies) through.
engine::SceneObject* checkPoint(engine::World& world) {
    engine::SceneObject* o = world.CreateObject("CheckPoint");
    o->setTag("CheckPoint");
    auto* box = o->AddComponent<engine::BoxCollider>();
    // A trigger reports the vehicle passing through without stopping it.
    box->isTrigger = true;
    box->size = {12.0f, 10.0f, 12.0f};
    // Centred at 4 with a height of 10, the box reaches from 1 below the object's origin to 9
    // above it, so it also meets the wheels of a vehicle on the ground.
    box->center = {0.0f, 4.0f, 0.0f};
    box->layer = engine::kLayerIgnoreRaycast;
    // Ring and beacon share this one material, so a change of colour or blend shows on both. The
    // alpha of 0.55 needs the transparent blend set below.
    auto glow = looks::Glowing(glm::vec4(palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.55f));
    glow->blend = engine::Blend::transparent;
    // Lifted by 0.1 to keep the flat ring clear of the road surface.
    looks::AddMesh(world, o, "Ring",
                   looks::Cached("checkpoint/ring", [] { return engine::shapes::Ring(4.4f, 5.2f, 32); }),
                   glow, {0.0f, 0.1f, 0.0f});
    looks::AddMesh(
        world, o, "Beacon",
        looks::Cached("checkpoint/beacon", [] { return engine::shapes::Cylinder(0.35f, 14.0f, 8); }), glow,
        {0.0f, 7.0f, 0.0f});
    // Sits on the same object as the gate, so the mark on the mini-map moves and disappears with
    // it.
    auto* marker = o->AddComponent<engine::MiniMapMarker>();
    marker->color = palette::kAccent;
    // Half the box is 6 on each side, so a corner is sqrt(36 + 36), about 8.49, from the centre; a
    // larger box needs a larger radius.
    o->AddComponent<engine::KeepClear>()->radius = 8.5f; // the box's corners
    o->SetActive(false);
    return o;
}

engine::SceneObject* trafficSpawner(engine::World& world, engine::RoadGraph* roads) {
    engine::SceneObject* o = world.CreateObject("TrafficSpawner");
    auto* spawner = o->AddComponent<engine::TrafficSpawner>();
    // The spawner works on the city's own road graph, so the city has to be built before it.
    spawner->roads = roads;
    spawner->carCount = 14;
    spawner->pedestrianCount = 24;
    spawner->radius = 150.0f;
    o->SetActive(false); // it starts once it rides on the player's vehicle
    return o;
}

engine::SceneObject* dialog(const transport_hud::Hud& hud, const char* name) {
    engine::SceneObject* found = hud.canvas->FindChild(name);
    // A missing dialog is logged by name and the null is still returned, so the build carries on
    // and the controller's field stays empty.
    if (!found) engine::Log::Error(std::string("MainScene: the in-game dialogs have no ") + name);
    return found;
}

// Wraps one clip in a list, because the controller takes a list of clips for each voice.
std::vector<engine::AudioClipPtr> voices(const char* clip) { return {engine::ClipLibrary::Find(clip)}; }

engine::AudioSource* source(engine::World& world, engine::SceneObject* parent, const char* name,
                            const char* clip, bool loop) {
    return looks::AddSound(world, parent, name, clip, loop);
}

// Hands the controller the parts of the HUD and its sounds. The dialogs are looked up by name
// under the canvas, so they must have been built there already.
void wireController(NGame_Controller& c, engine::World& world, const transport_hud::Hud& hud) {
    c.transpotationMissionHolder = hud.holder;
    c.missionCompleteDialog = dialog(hud, in_game_dialogs::kMissionComplete);
    c.timeOverDialog = dialog(hud, in_game_dialogs::kTimeOver);
    c.repairDialog = dialog(hud, in_game_dialogs::kRepair);
    c.drownedDialog = dialog(hud, in_game_dialogs::kDrowned);
    c.mission_time_text = hud.countdown;
    c.levelNoText = hud.caption;
    c.healthBar = hud.health;
    c.FillPowerButton = hud.fillPowerButton;
    c.vehicleControls = hud.vehicleControls;
    c.heliControls = hud.heliControls;
    // The beep loops until it is stopped, whereas the voice source below plays its clip once.
    c.beepAudioSource = source(world, &c.sceneObject(), "Beep", "countdown_beep", true);
    c.audioSource = source(world, &c.sceneObject(), "Voices", "voice_male", false);
    c.maleAudioClips = voices("voice_male");
    c.femaleAudioClips = voices("voice_female");
}

// The first mission's introduction hides the gameplay camera while its own shots play.
void wireIntroduction(const transport_hud::Hud& hud, engine::SceneObject* vehicleCam) {
    // Searches the whole world, because the message need not be a child of the HUD canvas. If it
    // is absent, the introduction is simply left unwired.
    engine::SceneObject* message = hud.canvas->world().FindAnyByName(in_game_dialogs::kMessage);
    auto* dialog = message ? message->GetComponent<Message_Dialog>() : nullptr;
    if (!dialog) return;
    // Fills in empty fields only, so a camera or canvas that the dialog already has is kept.
    if (!dialog->MainCam) dialog->MainCam = vehicleCam;
    if (!dialog->MainCanvas) dialog->MainCanvas = hud.canvas;
}

// Assembles the scene in order of need: the city first, since the spawner takes its roads, then
// the HUD, the dialogs on its canvas, and the controller that refers to them all. The mission
// objects come late because they use the HUD's parking display.
void build(engine::World& world) {
    engine::SceneObject* env = environment(world);
    const main_city::City city = main_city::Build(world);
    main_areas::Build(world);
    moving_scenery::Build(world);
    main_ambient::Build(world);
    mission_markers::BuildGates(world);
    limo_guests::Build(world);
    engine::SceneObject* spawner = trafficSpawner(world, city.roads);
    engine::SceneObject* data = world.CreateObject("DataHolder");
    engine::SceneObject* vehicleCam = vehicleCamera(world);
    engine::SceneObject* heliCam = heliCamera(world);
    engine::SceneObject* cinematic = cinematicRig(world);
    engine::SceneObject* marker = checkPoint(world);
    main_map::Build(world);

    const transport_hud::Hud hud = transport_hud::Build(world);
    mission_markers::BuildBayIndicator(hud.holder);
    in_game_dialogs::Build(*hud.canvas, in_game_dialogs::Scene::transport);
    transport_hud::ConnectDialogs(hud);
    // Built only when the world has none yet, so that there are not two audio managers side by
    // side.
    if (!world.FindFirst<NAudio_Manager>()) audio_manager_object::Build(world);

    engine::SceneObject* controllerObject = world.CreateObject("GameController");
    auto* controller = controllerObject->AddComponent<NGame_Controller>();
    controllerObject->AddComponent<PlayerViewDirector>();
    wireController(*controller, world, hud);
    // Several of these objects were left inactive above; the controller receives the pointers so
    // that it can switch them on when they are needed.
    controller->Environment = env;
    controller->trafficSpawner = spawner;
    controller->dataHolder = data;
    controller->vehicleCam = vehicleCam;
    controller->heliCam = heliCam;
    controller->mssionCompleteCinimatic = cinematic;
    controller->checkPoint = marker;
    // The missions are added in the order in which they were built, so a position in the
    // controller's list matches the one in this result.
    const auto missions = mission_objects::Build(world, mission_content::Current(), hud.parkingProgress);
    for (engine::SceneObject* m : missions.missions)
        controller->missions.emplace_back(m);
    wireIntroduction(hud, vehicleCam);
}

// Runs during static initialisation, before anything can ask the catalog for the scene by name. It
// hands over the function itself and builds nothing yet; the constant exists just to trigger the
// call.
const bool registered = [] {
    engine::SceneCatalog::Register("MainScene", build);
    return true;
}();

} // namespace
