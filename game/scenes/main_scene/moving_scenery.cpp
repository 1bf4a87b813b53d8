/*
 * Adds moving decoration to the world: Build makes a boat and a van, each a drawn model given a
 * Follower over its own chain of Graph nodes, and a helicopter moved by Hover and Rotate
 * components. All the setup happens in that one call, and the components attached here carry the
 * motion afterwards.
 */
#include "game/scenes/main_scene/moving_scenery.h"

#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/vehicle_meshes.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/templates/transport_models.h"
#include "game/scenes/main_scene/world_layout.h"
#include "game/transport/Hover.h"
#include "game/transport/Rotate.h"
#include "game/world/Follower.h"
#include "game/world/Graph.h"
#include "game/world/Node.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace moving_scenery {
namespace {

namespace palette = engine::palette;

glm::quat headingOf(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A one-way route through `points` and something on it that follows it from the first to the last.
void route(engine::World& world, const std::string& name, const std::vector<glm::vec3>& points,
           engine::SceneObject* rider, float metresPerFrame) {
    engine::SceneObject* o = world.CreateObject(name);
    auto* graph = o->AddComponent<Graph>();
    Node* previous = nullptr;
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::SceneObject* n = world.CreateObject(name + "Node" + std::to_string(i), o);
        n->transform().setPosition(points[i]);
        Node* node = n->AddComponent<Node>();
        graph->m_Nodes.emplace_back(node);
        // Links run forward only, which is what makes the route one-way: three points give Node0
        // to Node1 to Node2, and the last node leads nowhere. The first node has no predecessor,
        // hence the check.
        if (previous) previous->m_Connections.emplace_back(node);
        previous = node;
    }
    auto* follower = rider->AddComponent<Follower>();
    follower->m_Graph = graph;
    // There must be at least one point, because front() and back() on an empty list are undefined.
    follower->m_Start = graph->m_Nodes.front();
    follower->m_End = graph->m_Nodes.back();
    follower->m_Speed = metresPerFrame;
}

// Sets the heading but no position. The mesh name is the key the mesh is shared under, so another
// shape or colour needs another name.
engine::SceneObject* drawn(engine::World& world, const char* name, const char* mesh,
                           const std::function<engine::MeshData()>& make, float heading) {
    engine::SceneObject* o = world.CreateObject(name);
    o->transform().setRotation(headingOf(heading));
    looks::AddMesh(world, o, "Model", looks::Cached(mesh, make));
    return o;
}

void hoveringHelicopter(engine::World& world) {
    engine::SceneObject* o = world.CreateObject("HoveringHelicopter");
    o->transform().setPositionAndRotation({0.0f, 22.0f, 282.0f}, headingOf(200.0f));
    auto* hover = o->AddComponent<Hover>();
    hover->smooth = true;
    hover->direction = {0, 1, 0};
    hover->distance = 1.2f;
    hover->rate = 0.25f;
    looks::AddMesh(world, o, "Model", looks::Cached("scenery/heli", [] {
                       return transport_models::HelicopterLook(palette::kRed);
                   }));
    // The rotor is an object of its own so that Rotate spins it without the body, and a child of
    // the helicopter so that it rises and sinks with it.
    engine::SceneObject* rotor = looks::AddMesh(
        world, o, "MainRotor", looks::Cached("rotor", [] { return engine::vehicles::Rotor(5.0f, 4); }),
        looks::Painted(), engine::vehicles::HelicopterRotorMast());
    rotor->AddComponent<Rotate>()->rate = 600.0f;
}

} // namespace

// The headings match the routes: 0 faces the boat along +Z, and 90 faces the van along +X, from x
// = -76 to 76. Change a route's direction and its model's heading has to change too.
void Build(engine::World& world) {
    // Up the coast well out to sea at 1.5 m/s (30 frames a second).
    const float sea = main_world::kWaterEdge + 70.0f;
    // The middle point lies 10 metres further out, so the course bows seaward. Its legs of about
    // 320 and 340 metres take some 440 seconds at this speed. The height is 0.3 below the water
    // level, so the hull sits in the water.
    route(world, "BoatRoute",
          {{sea, main_world::kWaterLevel - 0.3f, -320.0f},
           {sea + 10.0f, main_world::kWaterLevel - 0.3f, 0.0f},
           {sea, main_world::kWaterLevel - 0.3f, 340.0f}},
          drawn(
              world, "Boat", "scenery/boat", [] { return engine::vehicles::BoatHull(9.0f, palette::kWhite); },
              0.0f),
          0.05f);
    // Along the plaza's far side, clear of its bay, at 3 m/s.
    route(world, "VanRoute", {{-76.0f, 0.0f, -290.0f}, {76.0f, 0.0f, -290.0f}},
          drawn(
              world, "DeliveryVan", "scenery/van",
              [] { return engine::vehicles::CarBody(engine::vehicles::Pickup(palette::kYellow)); }, 90.0f),
          0.1f);
    hoveringHelicopter(world);
}

} // namespace moving_scenery
