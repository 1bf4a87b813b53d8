/*
 * Builds the parking town from its description: outskirts first, then the streets, then the blocks
 * column by column. One random stream, seeded from the description, runs through the outskirts and
 * the blocks, so a change in the number or order of draws alters what is built after it. Draws
 * happen before a mesh is requested and not inside its build callback, because a cached mesh skips
 * the callback while the colliders are made on each load and must match it. Apart from the car
 * park floors, block geometry is made in district coordinates and its objects stay at the origin.
 */
#include "game/scenes/parking_scene/city_district.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/parking_scene/parking_props.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace city_district {
namespace {

namespace palette = engine::palette;
using parking_content::CityDistrict;

constexpr float kKerbHeight = 0.14f;
constexpr float kLampHeight = 6.5f;
constexpr float kLampInset = 0.6f; // metres in from the kerb
constexpr float kPostWidth = 0.3f;

// The turn is applied to the piece first and the shift second, so a piece spins about its own
// origin and then lands at p.
glm::mat4 at(glm::vec3 p, float headingDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    return glm::rotate(m, glm::radians(headingDegrees), glm::vec3(0, 1, 0));
}

// A small repeatable generator. The state wraps at 32 bits by unsigned arithmetic, and the same
// start gives the same sequence.
struct Random {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including
        // 1. The storey and wall choices below count on that.
        return float(state >> 8) / float(1u << 24);
    }
};

const engine::MaterialPtr& cityMaterial() {
    static const engine::MaterialPtr material = engine::LitMaterial(glm::vec4(1.0f), "city");
    return material;
}

// The district's meshes follow from its description alone: each is built once, kept in the world's
// mesh cache under the description and the part's name, and shared by every later load.
struct Parts {
    engine::World& world;
    std::string key;

    // The scene object is new on each call and just the mesh is shared. Part names must differ
    // within a district, since two parts under one name would get the same mesh. The callbacks
    // passed in hold references to locals, so they must not be kept beyond the calling function.
    engine::SceneObject* Drawn(engine::SceneObject* parent, const char* name, const std::string& part,
                               const std::function<engine::MeshData()>& build,
                               const engine::MaterialPtr& material = cityMaterial()) const {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->AddComponent<engine::MeshRenderer>()->Set(engine::MeshCacheOf(world).Get(key + part, build, name),
                                                     material);
        return o;
    }
};

// Holds the fields that shape the meshes; the traffic count is left out because no mesh here
// depends on it. A new field that changes geometry has to be added, or two different districts
// would share a mesh.
std::string describe(const CityDistrict& d) {
    std::string key =
        engine::MeshKey("city district", {double(d.blocks), d.blockSize, d.roadWidth, double(d.seed)});
    for (glm::ivec2 lot : d.lots)
        key += engine::MeshKey(" lot", {double(lot.x), double(lot.y)});
    return key;
}

// Size is the full extent, not half of it. The position goes into the collider's centre because
// the objects stay at the origin, which also lets one object carry several boxes, as the lamp
// posts do.
void box(engine::SceneObject* o, glm::vec3 size, glm::vec3 centre) {
    auto* b = o->AddComponent<engine::BoxCollider>();
    b->size = size;
    b->center = centre;
    b->layer = engine::kLayerEnvironment;
}

bool isLot(const CityDistrict& d, glm::ivec2 block) {
    return std::find(d.lots.begin(), d.lots.end(), block) != d.lots.end();
}

// The streets: straight pieces between the crossings, all in one mesh.
engine::MeshData streets(const CityDistrict& d) {
    const auto lines = parking_content::RoadLines(d);
    engine::MeshBuilder b;
    const engine::MeshData crossing = engine::scenery::RoadCrossing(d.roadWidth);
    const engine::MeshData straight = engine::scenery::RoadStraight(d.blockSize, d.roadWidth);
    // Flat surfaces are kept at different heights so that they do not share a plane: the ground
    // lies at -0.01, the streets at 0.02 and the car parks at 0.03.
    for (float x : lines)
        for (float z : lines)
            b.Append(crossing, at({x, 0.02f, z}));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const float mid = (lines[i] + lines[i + 1]) * 0.5f;
        // A straight serves the road along z as built and the road along x after a quarter turn.
        // Two blocks a side give three lines, so 9 crossings and 2 x 3 x 2 = 12 straights. A
        // straight is one block long, which is the gap two crossings leave.
        for (float line : lines) {
            b.Append(straight, at({line, 0.02f, mid}));
            b.Append(straight, at({mid, 0.02f, line}, 90.0f));
        }
    }
    return b.Take();
}

struct Lamp {
    glm::vec2 at;
    float heading;
};

// Lamps along the block's edges, on the pavement just inside the kerb.
std::vector<Lamp> lampsOf(glm::vec2 centre, float size) {
    std::vector<Lamp> lamps;
    for (int side = 0; side < 4; ++side) {
        const float heading = 90.0f * float(side);
        // Heading 0 faces +z and 90 faces +x. For a 40 m block the first side's lamps stand 20 -
        // 0.6 = 19.4 m out from the centre and 12 m to either side of the middle.
        const glm::vec2 out{std::sin(glm::radians(heading)), std::cos(glm::radians(heading))};
        const glm::vec2 along{out.y, -out.x};
        for (float t : {-0.3f, 0.3f})
            lamps.push_back({centre + out * (size * 0.5f - kLampInset) + along * (t * size), heading});
    }
    return lamps;
}

struct Building {
    engine::scenery::BuildingStyle style;
    glm::vec2 at;
};
struct Tree {
    engine::scenery::TreeKind kind;
    float height;
    std::uint32_t seed;
    glm::vec3 at;
};

// Takes over a builder that may already hold geometry, so the garden trees end up in the same mesh
// as the houses. With no builder given it starts empty, as for the woods.
engine::MeshData trees(const std::vector<Tree>& trees, engine::MeshBuilder&& b = {}) {
    for (const Tree& t : trees)
        b.Append(engine::scenery::Tree(t.kind, t.height, t.seed), at(t.at));
    return b.Take();
}

void buildings(const Parts& parts, engine::SceneObject* block, const std::string& part, glm::vec2 centre,
               float size, Random& random) {
    const glm::vec4 walls[] = {palette::kStone, palette::kBrick, palette::kOffWhite, palette::kConcrete};
    // A 2 m margin leaves a square that is cut into 2 x 2 plots. With a 40 m block, inner and plot
    // are both 18 m and the house centres lie 9 m either side of the middle.
    const float inner = size * 0.5f - 2.0f;
    const float plot = (inner * 2.0f) / 2.0f;
    std::vector<Building> houses;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            engine::scenery::BuildingStyle style;
            // Walls are 3 to 7 m shorter than the plot, so 11 to 15 m on an 18 m plot. The
            // smallest block the content allows, 20 m, has 8 m plots and still leaves more than 1
            // m.
            const float w = plot - 3.0f - random.next() * 4.0f, dz = plot - 3.0f - random.next() * 4.0f;
            // Heights go in steps of 3 m from 9 to 24 m.
            style.size = {w, 9.0f + std::floor(random.next() * 6.0f) * 3.0f, dz};
            style.wall = walls[int(random.next() * 4.0f) % 4];
            const glm::vec2 p = centre + glm::vec2((float(i) - 0.5f) * plot, (float(j) - 0.5f) * plot);
            houses.push_back({style, p});
            // The solid is made here and not in the callback below, since it is needed even when
            // the mesh comes from the cache.
            engine::SceneObject* solid = parts.world.CreateObject("Building", block);
            box(solid, style.size, {p.x, kKerbHeight + style.size.y * 0.5f, p.y});
        }
    std::vector<Tree> garden;
    for (int t = 0; t < 3; ++t) {
        const glm::vec2 p = centre + glm::vec2(random.next() - 0.5f, random.next() - 0.5f) * (size * 0.3f);
        // The present state serves as the tree's seed without advancing the stream.
        garden.push_back({engine::scenery::TreeKind::round, 5.5f, random.state, {p.x, kKerbHeight, p.y}});
    }
    parts.Drawn(block, "Buildings", part + " buildings", [&] {
        engine::MeshBuilder b;
        for (const Building& h : houses)
            b.Append(engine::scenery::Building(h.style), at({h.at.x, kKerbHeight, h.at.y}));
        return trees(garden, std::move(b));
    });
}

void carPark(const Parts& parts, engine::SceneObject* block, const std::string& part, glm::vec2 centre,
             float size) {
    // One material serves the car parks together; the lambda runs on the first call.
    static const engine::MaterialPtr lines = [] {
        auto m = engine::LitMaterial(glm::vec4(1.0f), "car park");
        m->mainTexture = engine::TextureKind::grid;
        m->mainTextureScale = glm::vec2(6.0f);
        return m;
    }();
    engine::SceneObject* floor = parts.Drawn(
        block, "CarPark", part + " car park",
        [&] { return engine::shapes::Plane(size, size, palette::kAsphalt); }, lines);
    // The floor's plane is built without the block's position, so this object has to be moved into
    // place.
    floor->transform().setLocalPosition({centre.x, 0.03f, centre.y});
}

void block(const Parts& parts, engine::SceneObject* city, const CityDistrict& d, glm::ivec2 index,
           Random& random) {
    engine::World& world = parts.world;
    const glm::vec2 centre = BlockCentre(d, index);
    // The index keeps the cache keys of different blocks apart.
    const std::string part = "/block " + std::to_string(index.x) + "," + std::to_string(index.y);
    engine::SceneObject* holder = world.CreateObject("Block", city);
    const bool lot = isLot(d, index);
    // A lot draws no random numbers, so turning a block into a lot or back also changes the houses
    // of the blocks built after it.
    if (lot) {
        carPark(parts, holder, part, centre, d.blockSize);
    } else {
        engine::SceneObject* kerb = world.CreateObject("Pavement", holder);
        box(kerb, {d.blockSize, kKerbHeight, d.blockSize}, {centre.x, kKerbHeight * 0.5f, centre.y});
        buildings(parts, holder, part, centre, d.blockSize, random);
    }
    const std::vector<Lamp> lamps = lampsOf(centre, d.blockSize);
    parts.Drawn(holder, "Kerbs", part + " kerbs", [&] {
        engine::MeshBuilder b;
        // A raised pavement round the buildings; car parks stay level with the street.
        if (!lot)
            b.Append(engine::shapes::Box({d.blockSize, kKerbHeight, d.blockSize}, palette::kConcrete),
                     at({centre.x, kKerbHeight * 0.5f, centre.y}));
        const engine::MeshData lamp = engine::scenery::StreetLamp(kLampHeight);
        for (const Lamp& l : lamps)
            b.Append(lamp, at({l.at.x, kKerbHeight, l.at.y}, l.heading));
        return b.Take();
    });
    // Each post is solid, so that cars and the camera keep out of it.
    engine::SceneObject* posts = world.CreateObject("LampPosts", holder);
    for (const Lamp& l : lamps)
        box(posts, {kPostWidth, kLampHeight, kPostWidth}, {l.at.x, kKerbHeight + kLampHeight * 0.5f, l.at.y});
}

// Fields and woods beyond the edge of town, and a wall that keeps the player in it.
void outskirts(const Parts& parts, engine::SceneObject* city, const CityDistrict& d, Random& random) {
    engine::World& world = parts.world;
    const float half = parking_content::DistrictHalfSize(d);
    // The grass reaches 200 m past the outer edge of the streets on each side.
    parking_props::Ground(world, city, "Ground", {half * 2.0f + 400.0f, half * 2.0f + 400.0f},
                          palette::kGrass, glm::vec2(0.0f), -0.01f);
    // The woods ring the town in sectors, each its own mesh: what is behind the camera or far off to
    // a side is left out of the frame and of the shadow map as a whole.
    constexpr int kWoodsSectors = 8;
    std::vector<Tree> woods[kWoodsSectors];
    for (int i = 0; i < 120; ++i) {
        const float angle = random.next() * 6.2831853f;
        const float reach = half + 8.0f + random.next() * 60.0f;
        const auto kind =
            random.next() < 0.5f ? engine::scenery::TreeKind::pine : engine::scenery::TreeKind::round;
        const std::uint32_t seed = random.state; // the state before the height is drawn
        const float height = 6.0f + random.next() * 5.0f;
        // An angle of 3.5 gives 3.5 / 6.283 x 8 = 4.46, so sector 4. The min covers an angle that
        // rounds up to the full turn, which would index one past the end.
        const int sector = std::min(int(angle / 6.2831853f * kWoodsSectors), kWoodsSectors - 1);
        woods[sector].push_back(
            {kind, height, seed, {std::sin(angle) * reach, 0.0f, std::cos(angle) * reach}});
    }
    for (int sector = 0; sector < kWoodsSectors; ++sector)
        parts.Drawn(city, "Woods", "/woods " + std::to_string(sector), [&] { return trees(woods[sector]); });
    engine::SceneObject* edge = world.CreateObject("TownEdge", city);
    edge->setTag(parking_props::kHurdleTag);
    const float wall = half + 3.0f;
    // Sides 0 to 3 stand at +z, +x, -z and -x, 3 m beyond the outer road edge. The walls are 1.2 m
    // high and centred at 0.6, so they rest on the ground.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float sign = side < 2 ? 1.0f : -1.0f;
        const glm::vec3 centre = alongX ? glm::vec3(0, 0.6f, sign * wall) : glm::vec3(sign * wall, 0.6f, 0);
        box(edge, alongX ? glm::vec3(wall * 2.0f, 1.2f, 0.5f) : glm::vec3(0.5f, 1.2f, wall * 2.0f), centre);
    }
    for (int side = 0; side < 4; ++side) // a mesh a side, as the woods are in sectors
        parts.Drawn(edge, "Fence", "/fence " + std::to_string(side), [&] {
            engine::MeshBuilder fence;
            // The strip is moved to a corner first and then turned about the town's centre, so
            // quarter turns carry it round the four sides.
            fence.Append(engine::scenery::Fence(wall * 2.0f, 1.2f),
                         at({0, 0, 0}, 90.0f * float(side)) * at({-wall, 0, -wall}));
            return fence.Take();
        });
}

} // namespace

// Averages the road lines on both sides of the block: with lines at -50, 0 and 50, block 0 is
// centred on -25. Both indices must lie from 0 to blocks - 1, as the line after the block is read
// too.
glm::vec2 BlockCentre(const CityDistrict& d, glm::ivec2 block) {
    const auto lines = parking_content::RoadLines(d);
    return {(lines[std::size_t(block.x)] + lines[std::size_t(block.x) + 1]) * 0.5f,
            (lines[std::size_t(block.y)] + lines[std::size_t(block.y) + 1]) * 0.5f};
}

engine::SceneObject* Build(engine::World& world, const CityDistrict& d) {
    engine::SceneObject* city = world.CreateObject("CityObjects");
    // The multiplication wraps and spreads neighbouring seeds apart; the added 1 gives seed 0 a
    // state of 1.
    Random random{d.seed * 2654435761u + 1u};
    const Parts parts{world, describe(d)};
    outskirts(parts, city, d, random);
    parts.Drawn(city, "Streets", "/streets", [&] { return streets(d); });
    for (int i = 0; i < d.blocks; ++i)
        for (int j = 0; j < d.blocks; ++j)
            block(parts, city, d, {i, j}, random);
    return city;
}

} // namespace city_district
