/*
 * Lays out the city from the layout constants: a ground slab, a square grid of road pieces, one
 * object per block, then street lamps, a road graph and traffic signals, all under one root.
 * Blocks that count as lots get no pavements, buildings or trees. Each built-up block draws its
 * variety from its own seeded sequence, so the same layout comes out on each run. Crossings,
 * lamps, graph nodes and signals are all placed from the same pair of grid indices, and the
 * signals need the graph's nodes and roads to exist first.
 */
#include "game/scenes/main_scene/city.h"

#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/render/light.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_signal.h"
#include "game/scenes/kit/content_checks.h"
#include "game/scenes/kit/junction_lights.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/main_scene/scene_parts.h"
#include "game/scenes/main_scene/world_layout.h"

#include <cstdint>
#include <string>

namespace main_city {
namespace {

namespace palette = engine::palette;
namespace scenery = engine::scenery;
using namespace main_world;
using scene_parts::Piece;
using scene_parts::Placed;
using scene_parts::Solid;

constexpr float kSpeedLimit = 50.0f;
// Feeds both the lamp mesh and the offset of its light, so the two must keep sharing it or the
// light leaves the lamp's head.
constexpr float kLampHeight = 7.0f;
constexpr float kSignalHeight = 3.6f;

// A small, repeatable sequence for the buildings' variety.
struct Dice {
    std::uint32_t state;
    float Next() {
        // The multiplication wraps modulo 2^32, which is well defined for an unsigned type and is
        // part of the sequence.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result runs from
        // 0 up to but not including 1.
        return float(state >> 8) / float(1u << 24);
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }
};

void ground(engine::World& world, engine::SceneObject* root) {
    const glm::vec2 min{kGroundMin, kGroundMin};
    const glm::vec2 max{kWaterEdge, kGroundMax};
    engine::SceneObject* land = Piece(world, root, "Ground", "ground",
                                      [&] {
                                          return engine::shapes::Plane(max.x - min.x, max.y - min.y,
                                                                       palette::kGrass, (max - min) / 12.0f);
                                      },
                                      {(min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f});
    // The collider is 4 thick and centred 2 below the plane, which puts its top face exactly at
    // height 0.
    Solid(land, {max.x - min.x, 4.0f, max.y - min.y}, {0.0f, -2.0f, 0.0f});
    for (const Area& area : kPavedAreas)
        scene_parts::Paving(world, root, std::string(area.name) + "Paving", area.min, area.max,
                            palette::kConcrete, 0.015f);
}

void roadsAlong(engine::World& world, engine::SceneObject* root) {
    // A straight fills the gap between two crossings: centred midway between road lines, it stops
    // half a road width short of each.
    const float segment = kRoadSpacing - kRoadWidth;
    auto straight = [&] { return scenery::RoadStraight(segment, kRoadWidth); };
    for (int line = 0; line < kRoadLines; ++line)
        for (int step = 0; step + 1 < kRoadLines; ++step) {
            const float along = (RoadLine(step) + RoadLine(step + 1)) * 0.5f;
            const std::string id = std::to_string(line) + "_" + std::to_string(step);
            // The flat layers are stacked at slightly different heights, paving at 0.015, roads at
            // 0.03 and crossings at 0.035, so that overlapping surfaces do not flicker.
            Piece(world, root, "RoadNS" + id, "road", straight, {RoadLine(line), 0.03f, along}, 0.0f);
            Piece(world, root, "RoadEW" + id, "road", straight, {along, 0.03f, RoadLine(line)}, 90.0f);
        }
    for (int xi = 0; xi < kRoadLines; ++xi)
        for (int zi = 0; zi < kRoadLines; ++zi)
            Piece(world, root, "Crossing" + JunctionName(xi, zi), "crossing",
                  [] { return scenery::RoadCrossing(kRoadWidth); }, {RoadLine(xi), 0.035f, RoadLine(zi)});
}

void pavements(engine::World& world, engine::SceneObject* parent, const Area& block) {
    const glm::vec2 size = block.max - block.min;
    const glm::vec2 c = block.centre();
    const float half = kPavementWidth * 0.5f;
    // The mesh name carries the length in whole units, while the position is the strip's centre,
    // half a pavement width inside the block's edge.
    auto strip = [&](const char* name, float length, glm::vec3 at, float heading) {
        Piece(
            world, parent, name, "pavement" + std::to_string(int(length)),
            [&] { return scenery::Pavement(length, kPavementWidth, 0.15f); }, at, heading);
    };
    strip("PavementWest", size.y, {block.min.x + half, 0.0f, c.y}, 0.0f);
    strip("PavementEast", size.y, {block.max.x - half, 0.0f, c.y}, 0.0f);
    // These two strips give up one pavement width at each end, because the west and east strips
    // already cover the corners. A block 100 wide with pavements 4 wide would get strips of 92.
    strip("PavementSouth", size.x - 2.0f * kPavementWidth, {c.x, 0.0f, block.min.y + half}, 90.0f);
    strip("PavementNorth", size.x - 2.0f * kPavementWidth, {c.x, 0.0f, block.max.y - half}, 90.0f);
}

glm::vec4 wallColour(Dice& dice) {
    const glm::vec4 walls[] = {palette::kStone,    palette::kBrick, palette::kOffWhite,
                               palette::kConcrete, palette::kTeal,  palette::kSand};
    // Next() stays below 1, so the product stays below 5.99 and the index runs from 0 to 5. The
    // factor must follow the length of the array.
    return walls[int(dice.Next() * 5.99f)];
}

void building(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec2 at,
              glm::vec3 size, Dice& dice) {
    scenery::BuildingStyle style;
    style.size = size;
    style.wall = wallColour(dice);
    style.floorHeight = 3.2f;
    const std::string mesh = "building/" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
                             "x" + std::to_string(int(size.z)) + "/" +
                             std::to_string(int(style.wall.r * 100));
    engine::SceneObject* o =
        Piece(world, parent, name, mesh, [&] { return scenery::Building(style); }, {at.x, 0.0f, at.y});
    // The box is raised by half its height, so it stands on the ground as the building does.
    Solid(o, size, {0.0f, size.y * 0.5f, 0.0f});
}

void trees(engine::World& world, engine::SceneObject* parent, glm::vec2 centre, float spread, Dice& dice) {
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 at = centre + glm::vec2(dice.Between(-spread, spread), dice.Between(-spread, spread));
        const bool pine = dice.Next() > 0.5f;
        // Gives 0, 1 or 2, which sets the tree's size argument to 7, 9 or 11 and also serves as
        // its seed. With the two kinds that makes six different tree meshes.
        const int variant = int(dice.Next() * 3.0f);
        engine::SceneObject* tree =
            Piece(world, parent, "Tree" + std::to_string(i),
                  std::string(pine ? "pine" : "tree") + std::to_string(variant),
                  [&] {
                      return scenery::Tree(pine ? scenery::TreeKind::pine : scenery::TreeKind::round,
                                           7.0f + 2.0f * float(variant), std::uint32_t(variant));
                  },
                  {at.x, 0.0f, at.y});
        // A narrow box from the ground up to 4 stands for the trunk; the crown does not widen it.
        Solid(tree, {0.6f, 4.0f, 0.6f}, {0.0f, 2.0f, 0.0f});
    }
}

// Four corner buildings round a small park; lots are left open.
void block(engine::World& world, engine::SceneObject* root, const Area& area, int index) {
    // Created before the lot test, so a lot still has its numbered, empty object.
    engine::SceneObject* o = world.CreateObject("Block" + std::to_string(index), root);
    if (IsLot(area)) return;
    pavements(world, o, area);
    // Seeding from the index makes a block independent of its neighbours. Within a block the order
    // of draws matters: one more draw for a building changes the buildings after it and the trees.
    Dice dice{std::uint32_t(index * 7919 + 17)};
    const glm::vec2 c = area.centre();
    const float inset = kPavementWidth + 4.0f;
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec3 size{dice.Between(22.0f, 30.0f), dice.Between(12.0f, 42.0f),
                             dice.Between(22.0f, 30.0f)};
        // Bit 0 of the corner picks the side in x and bit 1 the side in z: 0 is (-,-), 1 is (+,-),
        // 2 is (-,+) and 3 is (+,+).
        const glm::vec2 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f};
        const glm::vec2 half = (area.max - area.min) * 0.5f;
        // Lines up the outer walls whatever the building's size. With a half extent of 50, an
        // inset of 8 and a width of 24, the centre lies 30 out and the outer wall at 42, which is
        // 8 inside the edge.
        const glm::vec2 at = c + sign * (half - glm::vec2(inset) - glm::vec2(size.x, size.z) * 0.5f);
        building(world, o, "Building" + std::to_string(corner), at, size, dice);
    }
    trees(world, o, c, 10.0f, dice);
}

engine::SceneObject* lamp(engine::World& world, engine::SceneObject* parent, glm::vec2 at, float heading,
                          int id) {
    engine::SceneObject* o = Piece(
        world, parent, "Lamp" + std::to_string(id), "streetlamp",
        [] { return scenery::StreetLamp(kLampHeight); }, {at.x, 0.0f, at.y}, heading);
    // No collider: trailers swing wide round the corners where the lamps stand.
    engine::SceneObject* head = world.CreateObject("Light", o);
    head->transform().setLocalPosition(scenery::LampHeadOffset(kLampHeight));
    // A quarter turn about x swings the local +Z axis to point straight down.
    head->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto* light = head->AddComponent<engine::Light>();
    light->type = engine::LightType::spot;
    light->color = {1.0f, 0.86f, 0.6f};
    light->intensity = 1.6f;
    light->range = 18.0f;
    light->spotAngle = 110.0f;
    light->nightOnly = true;
    light->shadows = false;
    return o;
}

void lamps(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("StreetLamps", root);
    int id = 0;
    // One unit beyond the edge of the road, on both axes.
    const float out = kRoadWidth * 0.5f + 1.0f;
    for (int xi = 0; xi < kRoadLines; ++xi)
        for (int zi = 0; zi < kRoadLines; ++zi) {
            const glm::vec2 j{RoadLine(xi), RoadLine(zi)};
            // Two lamps stand at opposite corners of the junction, with headings half a turn
            // apart, so the pair is symmetrical about its centre.
            lamp(world, o, j + glm::vec2(out, out), 225.0f, id++);
            lamp(world, o, j + glm::vec2(-out, -out), 45.0f, id++);
        }
}

engine::RoadGraph* roadGraph(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("RoadGraph", root);
    auto* graph = o->AddComponent<engine::RoadGraph>();
    graph->junctionInset = kRoadWidth * 0.5f + 1.5f;
    // Nodes are added below with xi outside and zi inside, so this formula gives their position in
    // that order. With 5 lines, (2, 3) is node 13. The signals repeat the formula, so all three
    // places must change together.
    auto node = [](int xi, int zi) { return xi * kRoadLines + zi; };
    for (int xi = 0; xi < kRoadLines; ++xi)
        for (int zi = 0; zi < kRoadLines; ++zi)
            graph->AddNode({RoadLine(xi), 0.0f, RoadLine(zi)});
    for (int a = 0; a < kRoadLines; ++a)
        for (int b = 0; b + 1 < kRoadLines; ++b) {
            // The first call joins neighbours along z and the second along x. Stopping at b + 1
            // keeps the far node inside the grid; n lines give 2n(n - 1) roads, so 4 lines give
            // 24.
            graph->AddRoad(node(a, b), node(a, b + 1), kSpeedLimit, kLaneOffset);
            graph->AddRoad(node(b, a), node(b + 1, a), kSpeedLimit, kLaneOffset);
        }
    // People walk round the blocks on the pavements.
    for (const Area& area : CityBlocks()) {
        // Lots have no pavements to walk on.
        if (IsLot(area)) continue;
        // Puts the path on the middle of the pavement strips; the height of 0.15 matches the one
        // they are built with.
        const float in = kPavementWidth * 0.5f;
        graph->AddWalkway({{area.min.x + in, 0.15f, area.min.y + in},
                           {area.max.x - in, 0.15f, area.min.y + in},
                           {area.max.x - in, 0.15f, area.max.y - in},
                           {area.min.x + in, 0.15f, area.max.y - in}},
                          true);
    }
    return graph;
}

// Lights at the inner junctions, their cycles started a quarter apart so that they do not all switch
// together.
void signals(engine::World& world, engine::SceneObject* root, engine::RoadGraph& graph) {
    engine::SceneObject* holder = world.CreateObject("Signals", root);
    const float corner = kRoadWidth * 0.5f + 0.8f;
    // Leaves out the outermost lines, so a grid of fewer than three lines has no signals.
    for (int xi = 1; xi + 1 < kRoadLines; ++xi)
        for (int zi = 1; zi + 1 < kRoadLines; ++zi) {
            const glm::vec2 j{RoadLine(xi), RoadLine(zi)};
            engine::SceneObject* o =
                Placed(world, holder, "Junction" + JunctionName(xi, zi), {j.x, 0.0f, j.y});
            // The start offset is 0, 2, 4 or 6. Neighbours along x are one step apart and along z
            // two: (1, 1) gives 6, (2, 1) gives 0 and (1, 2) gives 2.
            engine::TrafficSignal* signal =
                junction_lights::Build(world, o, corner, kSignalHeight, 2 * ((xi + 2 * zi) % 4));
            junction_lights::ControlLanes(graph, xi * kRoadLines + zi, signal);
        }
    content_checks::CheckLightSystems(world);
}

} // namespace

City Build(engine::World& world) {
    City city;
    city.root = world.CreateObject("City");
    ground(world, city.root);
    roadsAlong(world, city.root);
    const auto blocks = CityBlocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        block(world, city.root, blocks[i], int(i));
    lamps(world, city.root);
    // Must come before the signals, which take control of this graph's lanes by node number.
    city.roads = roadGraph(world, city.root);
    signals(world, city.root, *city.roads);
    return city;
}

} // namespace main_city
