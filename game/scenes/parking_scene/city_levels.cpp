/*
 * Creates the scene objects behind the city levels: a path, bay and hurdles for each level, the
 * one checkpoint marker, and the traffic's road graph with its lights. Levels and the checkpoint
 * are built complete and then switched off. Spawn points hang under a holder of their own and are
 * not switched off with their levels. The road graph takes its nodes from the same road lines as
 * the visible streets, so both follow from one description.
 */
#include "game/scenes/parking_scene/city_levels.h"

#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/traffic/keep_clear.h"
#include "engine/traffic/road_graph.h"
#include "game/parking/LastPointIcon.h"
#include "game/scenes/kit/content_checks.h"
#include "game/scenes/kit/junction_lights.h"
#include "game/scenes/parking_scene/parking_props.h"
#include "game/transport/Mission_Path.h"

#include <string>

namespace city_levels {
namespace {

namespace palette = engine::palette;

constexpr float kCheckPointHeight = 4.0f;
constexpr float kSignalHeight = 3.6f;
constexpr float kCityLaneSpeed = 40.0f;

// Makes a fresh mesh and material per call, so colour and blending can differ between markers.
engine::SceneObject* glowing(engine::World& world, engine::SceneObject* parent, const char* name,
                             engine::MeshData mesh, glm::vec4 colour, bool transparent = false) {
    auto material = engine::UnlitMaterial(colour, name);
    if (transparent) material->blend = engine::Blend::transparent;
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->AddComponent<engine::MeshRenderer>()->Set(engine::MakeMesh(std::move(mesh), name), material);
    return o;
}

engine::SceneObject* path(engine::World& world, engine::SceneObject* level,
                          const std::vector<glm::vec2>& points) {
    engine::SceneObject* holder = world.CreateObject("Path", level);
    auto* missionPath = holder->AddComponent<Mission_Path>();
    // Waypoints are added in the order of the content's path, whose last point the content reader
    // holds to within 0.5 m of the bay. Names count from 1.
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::SceneObject* point = world.CreateObject("WayPoint" + std::to_string(i + 1), holder);
        point->transform().setLocalPosition(parking_props::Ground(points[i]));
        missionPath->wayPoints.emplace_back(point);
    }
    return holder;
}

void onMap(engine::SceneObject* object, const char* icon, glm::vec4 colour) {
    auto* marker = object->AddComponent<engine::MiniMapMarker>();
    marker->icon = icon;
    marker->color = colour;
}

} // namespace

// Entry i of both returned lists belongs to level i, so the two must grow together.
Built Build(engine::World& world, engine::SceneObject* parent,
            const std::vector<parking_content::CityLevel>& levels) {
    Built built;
    engine::SceneObject* spawns = world.CreateObject("CitySpawnPoints", parent);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const parking_content::CityLevel& l = levels[i];
        const std::string number = std::to_string(i + 1);
        engine::SceneObject* level = world.CreateObject("CityLevel" + number, parent);
        // Made first because the path has to be the level's child 0.
        path(world, level, l.path);
        // The bay shows on the mini-map once the last checkpoint is passed.
        engine::SceneObject* bay = parking_props::Bay(world, level, "Bay", l.bay);
        onMap(bay, "bay", palette::kYellow);
        bay->GetComponent<engine::MiniMapMarker>()->setEnabled(false);
        engine::SceneObject* hurdles = world.CreateObject("Hurdles", level);
        parking_props::AllHurdles(world, hurdles, l.hurdles);
        level->SetActive(false);
        built.levels.push_back(level);

        // Kept outside the level object, so that the spawn point does not go inactive with it.
        engine::SceneObject* spawn = world.CreateObject("SpawnPoint" + number, spawns);
        parking_props::Place(spawn, l.spawn);
        built.spawnPoints.push_back(spawn);
    }
    return built;
}

engine::SceneObject* CheckPoint(engine::World& world, float roadWidth) {
    engine::SceneObject* marker = world.CreateObject("CheckPoint");
    marker->setTag(kCheckPointTag);
    auto* trigger = marker->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    // For a 10 m road the trigger is a 9 m square, the beam has a radius of 3.5 m and the ring
    // runs from 3.3 to 4 m. The centre is raised by half the height so that the box stands on the
    // ground.
    trigger->size = {roadWidth * 0.9f, kCheckPointHeight, roadWidth * 0.9f};
    trigger->center = {0, kCheckPointHeight * 0.5f, 0};
    glowing(world, marker, "Beam", engine::shapes::Cylinder(roadWidth * 0.35f, kCheckPointHeight, 20),
            glm::vec4(palette::kYellow.r, palette::kYellow.g, palette::kYellow.b, 0.28f), true);
    glowing(world, marker, "Ring", engine::shapes::Ring(roadWidth * 0.33f, roadWidth * 0.4f, 32),
            palette::kYellow)
        ->transform()
        .setLocalPosition({0, 0.05f, 0});
    onMap(marker, "checkpoint", palette::kOrange);
    // A corner of the trigger lies 0.45 x 1.414 = 0.636 road widths from the centre, so 0.65 just
    // covers it.
    marker->AddComponent<engine::KeepClear>()->radius = roadWidth * 0.65f; // the box's corners
    marker->AddComponent<LastPointIcon>();
    marker->SetActive(false);
    return marker;
}

engine::SceneObject* Roads(engine::World& world, engine::SceneObject* parent,
                           const parking_content::CityDistrict& d) {
    engine::SceneObject* holder = world.CreateObject("Roads", parent);
    auto* graph = holder->AddComponent<engine::RoadGraph>();
    // Slightly more than half a road: 6.5 m on a 10 m road, whose crossing ends 5 m from its
    // centre.
    graph->junctionInset = d.roadWidth * 0.65f;
    const auto lines = parking_content::RoadLines(d);
    const int n = int(lines.size());
    // Must match the order of the AddNode calls below, x outside and z inside, on a graph that
    // starts empty. With n = 3, node (1, 2) is 1 x 3 + 2 = 5.
    auto node = [n](int i, int j) { return i * n + j; };
    for (float x : lines)
        for (float z : lines)
            graph->AddNode({x, 0.0f, z});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Linking towards the higher index alone adds each road once; three lines a side give
            // 6 + 6 = 12 roads. A quarter of the width is the middle of one half of the road.
            if (i + 1 < n) graph->AddRoad(node(i, j), node(i + 1, j), kCityLaneSpeed, d.roadWidth * 0.25f);
            if (j + 1 < n) graph->AddRoad(node(i, j), node(i, j + 1), kCityLaneSpeed, d.roadWidth * 0.25f);
        }
    // Lights at the inner junctions, as in the transport town.
    engine::SceneObject* signals = world.CreateObject("Signals", parent);
    // Crossings on the outer ring get no lights. Two blocks a side have three lines, which leaves
    // the single junction (1, 1).
    for (int i = 1; i + 1 < n; ++i)
        for (int j = 1; j + 1 < n; ++j) {
            engine::SceneObject* junction =
                world.CreateObject("Junction" + std::to_string(i) + std::to_string(j), signals);
            junction->transform().setPosition({lines[std::size_t(i)], 0.0f, lines[std::size_t(j)]});
            // The last argument is 0, 2, 4 or 6 and differs between neighbouring junctions: (1, 1)
            // gets 2 x (3 % 4) = 6 and (2, 1) gets 2 x (4 % 4) = 0.
            engine::TrafficSignal* signal = junction_lights::Build(world, junction, d.roadWidth * 0.5f + 0.8f,
                                                                   kSignalHeight, 2 * ((i + 2 * j) % 4));
            junction_lights::ControlLanes(*graph, node(i, j), signal);
        }
    // Comes last because it is given the whole world, which by now holds the signals and their
    // lanes.
    content_checks::CheckLightSystems(world);
    return holder;
}

} // namespace city_levels
