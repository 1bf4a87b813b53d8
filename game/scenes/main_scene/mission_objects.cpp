#include "game/scenes/main_scene/mission_objects.h"

#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/traffic/keep_clear.h"
#include "engine/ui/image.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/scenes/main_scene/world_layout.h"
#include "game/transport/CarParking_Point.h"
#include "game/transport/HeliLine_Renderer.h"
#include "game/transport/MissionProps.h"
#include "game/transport/Mission_Path.h"
#include "game/transport/NMission_Controller.h"
#include "game/transport/ParkingPoint.h"
#include "game/transport/TrailerBool.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace mission_objects {
namespace {

constexpr float kMotorbikeWidth = 0.5f; // metres, a motorbike's body (content/vehicles.json)

namespace palette = engine::palette;
using mission_content::Mission;
using mission_content::Place;

glm::quat headingOf(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

engine::SceneObject* placeObject(engine::World& world, engine::SceneObject* parent, const std::string& name,
                                 const Place& place) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->transform().setPositionAndRotation(place.position, headingOf(place.heading));
    return o;
}

std::vector<engine::Ref<engine::SceneObject>> placeObjects(engine::World& world, engine::SceneObject* parent,
                                                           const std::string& prefix,
                                                           const std::vector<Place>& places) {
    std::vector<engine::Ref<engine::SceneObject>> out;
    for (std::size_t i = 0; i < places.size(); ++i)
        out.emplace_back(placeObject(world, parent, prefix + std::to_string(i), places[i]));
    return out;
}

void path(engine::World& world, engine::SceneObject* mission, const char* name,
          const std::vector<Place>& points) {
    engine::SceneObject* o = world.CreateObject(name, mission);
    auto* route = o->AddComponent<Mission_Path>();
    route->wayPoints = placeObjects(world, o, "Waypoint", points);
}

// The bay shows on the mini-map while it is shown in the world.
void mapMark(engine::SceneObject* bay, glm::vec4 colour) {
    auto* marker = bay->AddComponent<engine::MiniMapMarker>();
    marker->icon = "bay";
    marker->color = colour;
}

engine::BoxCollider* trigger(engine::SceneObject* o, glm::vec3 size, glm::vec3 centre) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = centre;
    box->layer = engine::kLayerIgnoreRaycast;
    return box;
}

// The line that leads a helicopter to its bay, gone once it is close.
void guideLine(engine::World& world, engine::SceneObject* mission, engine::SceneObject* bay) {
    engine::SceneObject* o = world.CreateObject("GuideLine", mission);
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.5f;
    line->endWidth = 0.5f;
    line->startColor = glm::vec4(palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.9f);
    line->endColor = glm::vec4(palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.3f);
    auto* guide = o->AddComponent<HeliLine_Renderer>();
    guide->lr = line;
    guide->target = bay;
}

CarBayFor bayFor(const Mission& m) {
    auto carries = [&](const char* kind) {
        for (const auto& car : m.cars)
            if (car.find(kind) != std::string::npos) return true;
        return false;
    };
    if (carries("Limousine")) return CarBayFor::longCars;
    return carries("Motorbike") ? CarBayFor::motorbikes : CarBayFor::cars;
}

void configure(engine::World& world, engine::SceneObject* o, NMission_Controller& setUp, const Mission& m) {
    setUp.minutes = m.minutes;
    setUp.seconds = m.seconds;
    setUp.reward = m.reward;
    setUp.cinimaticDelay = m.cinimaticDelay;
    setUp.objective = m.objective;
    setUp.currentMissionType = m.type;
    setUp.cars = m.cars;
    setUp.parkedCars = m.parkedCars;
    setUp.alreadyParkedCars = m.alreadyParkedCars;
    setUp.trailer = m.trailer;
    setUp.heli = m.heli;
    setUp.carSpawnPositions = placeObjects(world, o, "CarSpawn", m.carSpawnPositions);
    setUp.CarParking_Points = placeObjects(world, o, "BayPlace", m.CarParking_Points);
    setUp.alreadyParkedCarsPositions = placeObjects(world, o, "CarrierSlot", m.alreadyParkedCarsPositions);
    if (m.startingTrailerPosition)
        setUp.startingTrailerPosition = placeObject(world, o, "TrailerStart", *m.startingTrailerPosition);
    if (m.heliPosition) setUp.heliPosition = placeObject(world, o, "HeliPosition", *m.heliPosition);
}

// The street in front of the depot bay a mission's rig pulls out of is a box junction while the
// mission is on: the traffic waits before it rather than queueing across the rig's way out.
void depotExit(engine::World& world, engine::SceneObject* mission, const Mission& m) {
    constexpr float kStreetKeptClear = 9.0f; // metres either way of the bay's line, short of the junctions
    for (const Place& start : m.carSpawnPositions) {
        if (!main_world::kDepot.Contains({start.position.x, start.position.z})) continue;
        engine::SceneObject* o = world.CreateObject("DepotExit", mission);
        o->transform().setPosition({main_world::RoadLine(0), 0.0f, start.position.z});
        o->AddComponent<engine::KeepClear>()->radius = kStreetKeptClear;
    }
}

engine::SceneObject* mission(engine::World& world, engine::SceneObject* parent, const Mission& m,
                             engine::Image* progress) {
    engine::SceneObject* o = world.CreateObject("Mission" + std::to_string(m.index), parent);
    path(world, o, "Path1", m.paths[0]);
    path(world, o, "Path2", m.paths[1]);
    auto* setUp = o->AddComponent<NMission_Controller>();
    configure(world, o, *setUp, m);
    engine::SceneObject* bay = m.usesCarBays() ? CarBay(world, o, bayFor(m), progress)
                                               : DropOffBay(world, o, m.type == "HeliFlying", progress);
    setUp->carParkingMarker = bay;
    depotExit(world, o, m);
    if (m.type == "HeliFlying") guideLine(world, o, bay);
    if (!m.props.empty()) {
        auto* props = o->AddComponent<MissionProps>();
        for (std::size_t i = 0; i < m.props.size(); ++i) {
            props->templates.push_back(m.props[i].templatePath);
            props->places.emplace_back(placeObject(world, o, "PropPlace" + std::to_string(i), m.props[i].at));
        }
    }
    // A delivery earlier in the scene leaves isMissionDone set; this mission may couple again.
    o->AddComponent<TrailerBool>();
    o->SetActive(false);
    return o;
}

} // namespace

// The drop-off bay of trailer and helicopter missions. Its trigger is small and in the middle, so
// the load has to stand over the bay's centre rather than just brush its edge.
engine::SceneObject* DropOffBay(engine::World& world, engine::SceneObject* mission, bool helicopter,
                                engine::Image* progress) {
    engine::SceneObject* bay = world.CreateObject("DropOffBay", mission);
    const glm::vec2 size = helicopter ? glm::vec2(14.0f, 14.0f) : glm::vec2(5.0f, 17.0f);
    auto* marking = bay->AddComponent<engine::MeshRenderer>();
    marking->Set(
        looks::Cached(helicopter ? "bay/heli" : "bay/trailer",
                      [&] { return engine::shapes::BayMarking(size.x, size.y, 0.35f, palette::kWhite); }),
        engine::StripedMaterial(palette::kAccent));
    marking->castShadows = false;
    looks::AddMesh(world, bay, "Beacon",
                   looks::Cached("bay/beacon", [] { return engine::shapes::Cylinder(0.25f, 6.0f, 8); }),
                   looks::Glowing(palette::kAccent), {0.0f, 3.0f, size.y * 0.5f});
    trigger(bay, helicopter ? glm::vec3(4.0f, 14.0f, 4.0f) : glm::vec3(2.0f, 3.0f, 4.0f),
            helicopter ? glm::vec3(0.0f, 7.0f, 0.0f) : glm::vec3(0.0f, 1.5f, 0.0f));
    mapMark(bay, palette::kAccent);
    bay->AddComponent<engine::KeepClear>()->radius = 0.5f * glm::length(size);
    auto* point = bay->AddComponent<ParkingPoint>();
    point->parkingProgress = progress;
    point->isTrailer = !helicopter;
    bay->SetActive(false);
    return bay;
}

// The car bay of car-carrier missions, moved from bay to bay by the mission.
engine::SceneObject* CarBay(engine::World& world, engine::SceneObject* mission, CarBayFor vehicles,
                            engine::Image* progress) {
    engine::SceneObject* bay = world.CreateObject("CarBay", mission);
    const bool longCars = vehicles == CarBayFor::longCars;
    const glm::vec2 size = longCars ? glm::vec2(2.9f, 7.6f) : glm::vec2(2.6f, 5.4f);
    auto* marking = bay->AddComponent<engine::MeshRenderer>();
    marking->Set(
        looks::Cached(longCars ? "bay/limo" : "bay/car",
                      [&] { return engine::shapes::BayMarking(size.x, size.y, 0.2f, palette::kWhite); }),
        engine::StripedMaterial(palette::kGreen));
    marking->castShadows = false;
    looks::AddMesh(
        world, bay, "Arrow",
        looks::Cached("bay/arrow", [] { return engine::shapes::Arrow(1.6f, 0.9f, 0.1f, palette::kGreen); }),
        looks::Glowing(palette::kGreen), {0.0f, 2.6f, -0.8f});
    // A car touches the small middle once it is about in the bay. A motorbike, a third as wide, would
    // have to stand within a hand's width of the middle line; its trigger reaches out so that a bike
    // counts once it stands inside the marking.
    const float across = vehicles == CarBayFor::motorbikes ? size.x - 2.0f * kMotorbikeWidth : 0.8f;
    trigger(bay, {across, 1.6f, 1.2f}, {0.0f, 0.8f, 0.0f});
    mapMark(bay, palette::kGreen);
    bay->AddComponent<CarParking_Point>()->parkingProgress = progress;
    bay->SetActive(false);
    return bay;
}

Built Build(engine::World& world, const mission_content::Content& content, engine::Image* parkingProgress) {
    Built built;
    built.root = world.CreateObject("Missions");
    for (const Mission& m : content.missions)
        built.missions.push_back(mission(world, built.root, m, parkingProgress));
    return built;
}

} // namespace mission_objects
