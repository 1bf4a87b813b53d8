// "DepotJobs": the depot's list of 15 jobs in the city of the transport missions. Car-carrier jobs
// and truck jobs take turns; a fuel station at the depot sells fuel for the money the jobs pay. The
// jobs are content/depot_jobs.json, each one set in the places of a transport mission.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_scene.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/depot/DepotJobDone.h"
#include "game/depot/DepotJobsDirector.h"
#include "game/depot/FuelStation.h"
#include "game/scenes/depot_jobs/depot_content.h"
#include "game/scenes/kit/audio_manager_object.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/scenes/kit/world_content.h"
#include "game/scenes/main_scene/areas.h"
#include "game/scenes/main_scene/city.h"
#include "game/scenes/main_scene/map_picture.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/scenes/main_scene/mission_objects.h"
#include "game/scenes/main_scene/transport_hud.h"
#include "game/state/Game_Manager.h"
#include "game/state/NAudio_Manager.h"
#include "game/transport/Game_Handler.h"
#include "game/transport/Mission_Handler.h"
#include "game/world/Graph.h"
#include "game/world/Node.h"

#include <glm/gtc/quaternion.hpp>

namespace {

namespace palette = engine::palette;
using mission_content::Place;
using ui_kit::At;
using ui_kit::Centre;
namespace colour = ui_kit::colour;

// Given to the handler as its truck path in build(), so it holds for the whole list of jobs and
// not for one of them.
constexpr const char* kTruck = "AmericanTrucks/AmericanTruck1";
// On the depot's yard between the third and fourth trailer rows, where the trucks drive out east.
constexpr Place kFuelStation{{-222.0f, 0.0f, -122.5f}, 0.0f};
// Where a truck job's cars stand on the car carrier, in the carrier's own frame.
constexpr glm::vec3 kLoadSlots[] = {{0, -0.1f, -4.6f}, {0, -0.1f, -9.4f}};

// A heading is a turn in degrees about the vertical axis: 0 leaves an object facing along +z, and
// 90 turns +z to +x.
glm::quat headingOf(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The parent decides when the object is present: a child of a job's object is active just while
// that job is. The pose is passed separately, in the city's coordinates.
engine::SceneObject* placed(engine::World& world, engine::SceneObject* parent, const std::string& name,
                            glm::vec3 position, glm::quat rotation) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->transform().setPositionAndRotation(position, rotation);
    return o;
}
engine::SceneObject* placed(engine::World& world, engine::SceneObject* parent, const std::string& name,
                            const Place& place) {
    return placed(world, parent, name, place.position, headingOf(place.heading));
}

void environment(engine::World& world) {
    // Held by reference, so the assignments below change the world's own render settings.
    engine::RenderSettings& look = engine::RenderSceneOf(world).settings;
    look.skybox = engine::DaySkyMaterial();
    look.shadowDistance = 90.0f;
    engine::SceneObject* sun = world.CreateObject("Sun");
    world_content::ApplyLook(world, *sun, "DepotJobs");
}

// Makes one checkpoint marker that build() hands to both the handler and the director, so the two
// work on the same object.
engine::SceneObject* checkPoint(engine::World& world) {
    engine::SceneObject* o = world.CreateObject("CheckPoint");
    o->setTag("CheckPoint");
    auto* box = o->AddComponent<engine::BoxCollider>();
    // A trigger reports a truck that enters it without blocking the way.
    box->isTrigger = true;
    // With its centre 3 above the origin, a box 8 high reaches from -1 to 7, so it also covers
    // ground slightly below the marker.
    box->size = {10.0f, 8.0f, 10.0f};
    box->center = {0.0f, 3.0f, 0.0f};
    box->layer = engine::kLayerIgnoreRaycast;
    auto glow = looks::Glowing(glm::vec4(palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.55f));
    // The glow colour has an alpha of 0.55, which shows through just when the material blends.
    glow->blend = engine::Blend::transparent;
    looks::AddMesh(world, o, "Ring",
                   looks::Cached("depot/checkpoint", [] { return engine::shapes::Ring(3.8f, 4.6f, 32); }),
                   glow, {0.0f, 0.1f, 0.0f});
    o->AddComponent<engine::MiniMapMarker>()->color = palette::kAccent;
    // Starts switched off, so neither the ring nor the trigger is there before a job needs it.
    o->SetActive(false);
    return o;
}

// A canopy over two pumps beside the depot's yard; driving under it opens the fuel dialog.
void fuelStation(engine::World& world, engine::SceneObject* dialog, const Place& at) {
    // The parts and the trigger hang on this one object, so moving or turning kFuelStation carries
    // the whole station along.
    engine::SceneObject* o = placed(world, nullptr, "FuelStation", at);
    looks::AddMesh(world, o, "Canopy",
                   looks::Cached("depot/canopy",
                                 [] {
                                     return engine::shapes::Box({10.0f, 0.5f, 8.0f}, palette::kRed);
                                 }),
                   looks::Painted(), {0, 5.2f, 0});
    // Each part is lifted by half its height to stand on the ground: a post 5 high sits at 2.5, a
    // pump 1.6 high at 0.8. The canopy, 0.5 thick at 5.2, starts at 4.95 and so overlaps the post
    // tops without a gap.
    for (float x : {-4.5f, 4.5f})
        looks::AddMesh(world, o, "Post",
                       looks::Cached("depot/post",
                                     [] {
                                         return engine::shapes::Box({0.4f, 5.0f, 0.4f}, palette::kOffWhite);
                                     }),
                       looks::Painted(), {x, 2.5f, 0});
    for (float x : {-1.6f, 1.6f})
        looks::AddMesh(world, o, "Pump",
                       looks::Cached("depot/pump",
                                     [] {
                                         return engine::shapes::Box({0.8f, 1.6f, 0.6f}, palette::kWhite);
                                     }),
                       looks::Painted(), {x, 0.8f, 0});
    auto* zone = o->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    // Half a unit smaller than the 10 by 8 canopy on each side, so a truck has to come under the
    // roof and not just brush its edge. Centred at 2 with a height of 4, it starts at ground
    // level.
    zone->size = {9.0f, 4.0f, 7.0f};
    zone->center = {0, 2.0f, 0};
    zone->layer = engine::kLayerIgnoreRaycast;
    auto* marker = o->AddComponent<engine::MiniMapMarker>();
    marker->icon = "fuel";
    marker->color = palette::kRed;
    o->AddComponent<FuelStation>()->fuelDialog = dialog;
}

// Builds the dialog shown when a job is done: a dimmed backdrop over the canvas with a card on it.
// The DepotJobDone component sits on the backdrop, and the backdrop is what gets returned and
// switched on or off as a whole.
engine::SceneObject* jobDonePanel(engine::SceneObject* canvas) {
    engine::SceneObject* dim = ui_kit::Picture(canvas, "JobDoneDialog", ui_kit::Fill(), colour::dim, nullptr);
    engine::SceneObject* card = ui_kit::Panel(dim, "Card", Centre({0, 0}, {620, 420}), colour::panel);
    ui_kit::Label(card, "Title", Centre({0, 150}, {580, 70}), "MISSION COMPLETE", 46, colour::money);
    auto* panel = dim->AddComponent<DepotJobDone>();
    // Adds a caption and an empty value beside it and returns the value's text for the panel to
    // fill. For "Reward" the two objects are "RewardLabel" and "Reward".
    const auto row = [&](const char* name, const char* caption, float y) {
        ui_kit::Label(card, std::string(name) + "Label", Centre({-130, y}, {280, 44}), caption, 28);
        engine::SceneObject* value =
            ui_kit::Label(card, name, Centre({150, y}, {240, 44}), "", 30, colour::money);
        ui_kit::KeepVerbatim(value);
        return value->GetComponent<engine::Text>();
    };
    panel->rewardText = row("Reward", "Reward", 60);
    panel->timeText = row("TimeLeft", "Time Left", 0);
    panel->purseText = row("FuelMoney", "Fuel money", -60);
    engine::SceneObject* ok = ui_kit::Button(card, "Ok", Centre({0, -150}, {220, 70}), "OK", colour::go, 32);
    ok->GetComponent<engine::Button>()->BindOwnName(dim, "DepotJobDone");
    // Switched off after its parts are made and wired, so it stays hidden until the handler shows
    // it as the mission complete dialog.
    dim->SetActive(false);
    return dim;
}

// The nodes of a truck job's route: from the trailer's spot along the mission's delivery path to the
// bay, each one the next one's only way in. They belong to the job's object, so only the running
// job's nodes are there for a truck to find.
Node* route(engine::World& world, Graph& graph, engine::SceneObject* job, const std::vector<Place>& points) {
    // Still null on the first pass, so the first node gets no link leading to it.
    Node* previous = nullptr;
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::SceneObject* o = placed(world, job, "RouteNode" + std::to_string(i), points[i]);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 1.5f;
        // build() puts this layer into the handler's ignoreLayerMask, so the two have to change
        // together.
        sphere->layer = engine::kLayerWaypoint;
        Node* node = o->AddComponent<Node>();
        // The graph collects the nodes of the truck jobs together, although each job's nodes
        // belong to that job's object.
        graph.m_Nodes.emplace_back(node);
        // Links run forward: for points A, B and C, A leads to B, B leads to C, and C leads
        // nowhere.
        if (previous) previous->m_Connections.emplace_back(node);
        previous = node;
    }
    // The last node, which truckJob stores as the route's end; null for an empty list of points.
    return previous;
}

// Bundles what the job builders share. It holds references to objects made in build() and is used
// just while that function runs.
struct Scene {
    engine::World& world;
    Game_Handler& handler;
    Graph& graph;
    DepotJobsDirector& director;
};

// Sets up an even job, where cars are loaded onto the carrier. The mission must have a starting
// trailer position, at least one car and at least one car spawn position. Returns where the truck
// starts.
engine::SceneObject* carrierJob(Scene& s, engine::SceneObject* o, const mission_content::Mission& m,
                                Mission_Handler& job) {
    job.startingTrailerPositions.emplace_back(placed(s.world, o, "TrailerStart", *m.startingTrailerPosition));
    job.cars = m.cars;
    // One spawn object per car keeps this list as long as job.cars, with matching indexes, though
    // they stand in the same place, the mission's first spawn position.
    for (std::size_t i = 0; i < m.cars.size(); ++i)
        job.carSpawnPositions.emplace_back(
            placed(s.world, o, "CarSpawn" + std::to_string(i), m.carSpawnPositions[0]));
    for (std::size_t i = 0; i < m.CarParking_Points.size(); ++i)
        job.CarParking_Points.emplace_back(
            placed(s.world, o, "BayPlace" + std::to_string(i), m.CarParking_Points[i]));
    // back() is the entry that jobs() added for this job just before the call, so the order there
    // matters.
    s.handler.spwanPoints.back() = job.carSpawnPositions[0];
    // A carrier job has no route; the null keeps the list in step with the job indexes.
    s.director.routeEnds.emplace_back(nullptr);
    // The truck starts in the same place where the cars appear.
    return placed(s.world, o, "TruckStart", m.carSpawnPositions[0]);
}

// Sets up an odd job, where the loaded carrier is towed to the bay. The mission must have a
// starting trailer position, at least two paths, a bay and a truck start. Returns where the truck
// starts.
engine::SceneObject* truckJob(Scene& s, engine::SceneObject* o, const mission_content::Mission& m,
                              const depot_content::Job& content, Mission_Handler& job) {
    const Place& trailer = *m.startingTrailerPosition;
    engine::SceneObject* start = placed(s.world, o, "TrailerStart", trailer);
    // The three entries share one start object; just the last is replaced below, when the job puts
    // out the iron trailer.
    for (int i = 0; i < 3; ++i)
        job.startingTrailerPositions.emplace_back(start);
    // A zero offset stands for no iron trailer, which is the default for the jobs without the
    // field.
    if (!content.load.empty() || content.ironTrailerOffset != glm::vec3(0.0f)) {
        const engine::Transform& t = start->transform();
        // Slots are given in the carrier's frame and turned into city coordinates, so the cars
        // follow its heading. With the trailer at (10, 0, 20) and a heading of 90, slot 0 at (0,
        // -0.1, -4.6) ends up at (5.4, -0.1, 20).
        for (std::size_t i = 0; i < content.load.size(); ++i)
            job.carSpawnPositions.emplace_back(placed(s.world, o, "LoadSlot" + std::to_string(i),
                                                      t.TransformPoint(kLoadSlots[i]), t.rotation()));
        // Copied in the order of the slots above, so car 0 belongs to the front slot and car 1 to
        // the one behind it.
        job.cars = content.load;
        if (content.ironTrailerOffset != glm::vec3(0.0f))
            job.startingTrailerPositions[2] = placed(
                s.world, o, "IronTrailerStart", t.TransformPoint(content.ironTrailerOffset), t.rotation());
    }
    // The first parking point serves twice, as the drop-off and as the last point of the route
    // below.
    job.endingPosition = placed(s.world, o, "DropOff", m.CarParking_Points[0]);
    // The route is the trailer's spot, the points of paths[1] and the bay, so a path of 4 points
    // gives 6 nodes.
    std::vector<Place> points = {trailer};
    points.insert(points.end(), m.paths[1].begin(), m.paths[1].end());
    points.push_back(m.CarParking_Points[0]);
    // Added for this job as carrierJob adds its null, so routeEnds can be read with the job's
    // index.
    s.director.routeEnds.emplace_back(route(s.world, s.graph, o, points));
    return placed(s.world, o, "TruckStart", m.carSpawnPositions[0]);
}

// Turns each depot job into an inactive Mission_Handler object. One pass adds one entry to the
// handler's spwanPoints, truckSpawnPoints and missions and one to the director's routeEnds, so
// index i means the same job in the four lists. A new branch must keep that up.
void jobs(Scene& s, engine::SceneObject* carBay) {
    engine::SceneObject* root = s.world.CreateObject("DepotJobList");
    const auto& missions = mission_content::Current().missions;
    // Empty when the content file could not be loaded; the loop then adds no jobs and the rest of
    // the scene is still built.
    const auto& list = depot_content::Current().jobs;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const depot_content::Job& content = list[i];
        // `from` was checked against this same mission list when the jobs were read, so it is in
        // range here.
        const mission_content::Mission& m = missions[std::size_t(content.from)];
        engine::SceneObject* o = s.world.CreateObject(content.name, root);
        auto* job = o->AddComponent<Mission_Handler>();
        job->minutes = content.minutes;
        job->seconds = content.seconds;
        job->trailerRewards = {content.reward};
        job->carParkingMarker = carBay;
        // Has to come before the builders, because carrierJob fills this entry through back(). For
        // a truck job it stays null.
        s.handler.spwanPoints.emplace_back(nullptr);
        // The same even and odd rule that depot_content applied when it checked the job's mission.
        engine::SceneObject* truckStart =
            i % 2 == 0 ? carrierJob(s, o, m, *job) : truckJob(s, o, m, content, *job);
        s.handler.truckSpawnPoints.emplace_back(truckStart);
        s.handler.missions.emplace_back(o);
        // Switched off last, with its children in place, so a job's trailer starts, spawn places
        // and route nodes come alive together when it is chosen.
        o->SetActive(false);
    }
}

engine::SceneObject* trafficSpawner(engine::World& world, engine::RoadGraph* roads) {
    engine::SceneObject* o = world.CreateObject("TrafficSpawner");
    auto* spawner = o->AddComponent<engine::TrafficSpawner>();
    spawner->roads = roads;
    spawner->carCount = 10;
    spawner->pedestrianCount = 16;
    spawner->radius = 150.0f;
    // Left off here and handed to the handler, so no traffic runs just because the scene was
    // built.
    o->SetActive(false);
    return o;
}

engine::SceneObject* vehicleCamera(engine::World& world) {
    engine::SceneObject* o = world.CreateObject("VehicleCamera");
    o->AddComponent<engine::Camera>()->farClipPlane = 900.0f;
    o->setTag("MainCamera");
    // The camera gets a function and not a copy of the flag, so each call reads whether a trailer
    // is attached at that moment.
    o->AddComponent<engine::VehicleCamera>()->towing = [] {
        return Game_Manager::Instance()->isTrailerAttach;
    };
    return o;
}

// Builds the scene in the order its parts need each other. The HUD comes first because the dialogs
// go on its canvas, the dialogs come before the lookups by name, and the bays, graph and director
// come before the jobs that refer to them.
void build(engine::World& world) {
    environment(world);
    const main_city::City city = main_city::Build(world);
    main_areas::Build(world);
    main_map::Build(world);
    const transport_hud::Hud hud = transport_hud::Build(world);
    in_game_dialogs::Build(*hud.canvas, in_game_dialogs::Scene::transport);
    transport_hud::ConnectDialogs(hud);
    // Made just when the world has none yet, so there is no second audio manager beside an
    // existing one.
    if (!world.FindFirst<NAudio_Manager>()) audio_manager_object::Build(world);
    hud.caption->text = "DEPOT JOBS";

    engine::SceneObject* controller = world.CreateObject("GameHandler");
    auto* handler = controller->AddComponent<Game_Handler>();
    handler->truckPath = kTruck;
    handler->ignoreLayerMask = engine::LayerBit(engine::kLayerWaypoint);
    handler->mission_time_text = hud.countdown;
    // The dialogs are looked up by the names in_game_dialogs gives them, which works because they
    // were built above.
    handler->pauseDialog = world.FindAnyByName(in_game_dialogs::kPaused);
    handler->missionFailedDialog = world.FindAnyByName(in_game_dialogs::kMissionFailed);
    // The depot uses its own panel here, while the paused and failed dialogs are the shared ones.
    handler->missionCompleteDialog = jobDonePanel(hud.canvas);
    handler->vehicleCam = vehicleCamera(world)->GetComponent<engine::VehicleCamera>();
    handler->trafficSpwaner = trafficSpawner(world, city.roads);
    handler->checkPoint = checkPoint(world);
    engine::SceneObject* bays = world.CreateObject("Bays");
    handler->endParkingPoint = mission_objects::DropOffBay(world, bays, false, hud.parkingProgress);
    handler->carParkingMarker =
        mission_objects::CarBay(world, bays, mission_objects::CarBayFor::cars, hud.parkingProgress);
    auto* graph = world.CreateObject("Routes")->AddComponent<Graph>();
    auto* director = controller->AddComponent<DepotJobsDirector>();
    director->handler = handler;
    // The very object the handler holds, so this line has to follow the handler's assignment.
    director->checkPoint = handler->checkPoint;
    director->objectiveDialog = world.FindAnyByName(in_game_dialogs::kObjective);
    Scene scene{world, *handler, *graph, *director};
    // Comes after the car bay is made, since each job stores that one bay as its marker.
    jobs(scene, handler->carParkingMarker.get());
    fuelStation(world, world.FindAnyByName(in_game_dialogs::kFuel), kFuelStation);
}

// Runs during static initialisation and records build under the scene's name; nothing is built
// until the catalog calls it.
const bool registered = [] {
    engine::SceneCatalog::Register("DepotJobs", build);
    return true;
}();

} // namespace
