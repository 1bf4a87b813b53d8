#include "game/scenes/parking_scene/city_district.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/parking_scene/parking_props.h"

#include <algorithm>
#include <cmath>

namespace city_district {
namespace {

namespace palette = engine::palette;
using parking_content::CityDistrict;

constexpr float kKerbHeight = 0.14f;
constexpr float kPavementWidth = 3.0f;

glm::mat4 at(glm::vec3 p, float headingDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    return glm::rotate(m, glm::radians(headingDegrees), glm::vec3(0, 1, 0));
}

struct Random {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
};

engine::SceneObject* drawn(engine::World& world, engine::SceneObject* parent, const char* name,
                           engine::MeshData mesh) {
    static const engine::MaterialPtr material = engine::LitMaterial(glm::vec4(1.0f), "city");
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->AddComponent<engine::MeshRenderer>()->Set(engine::MakeMesh(std::move(mesh), name), material);
    return o;
}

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
void streets(engine::World& world, engine::SceneObject* city, const CityDistrict& d) {
    const auto lines = parking_content::RoadLines(d);
    engine::MeshBuilder b;
    const engine::MeshData crossing = engine::scenery::RoadCrossing(d.roadWidth);
    const engine::MeshData straight = engine::scenery::RoadStraight(d.blockSize, d.roadWidth);
    for (float x : lines)
        for (float z : lines)
            b.Append(crossing, at({x, 0.02f, z}));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const float mid = (lines[i] + lines[i + 1]) * 0.5f;
        for (float line : lines) {
            b.Append(straight, at({line, 0.02f, mid}));
            b.Append(straight, at({mid, 0.02f, line}, 90.0f));
        }
    }
    drawn(world, city, "Streets", b.Take());
}

void lamps(engine::MeshBuilder& b, glm::vec2 centre, float size) {
    const float h = size * 0.5f + kPavementWidth * 0.5f - 0.6f;
    const engine::MeshData lamp = engine::scenery::StreetLamp(6.5f);
    for (int side = 0; side < 4; ++side) {
        const float heading = 90.0f * float(side);
        const glm::vec2 out{std::sin(glm::radians(heading)), std::cos(glm::radians(heading))};
        const glm::vec2 along{out.y, -out.x};
        for (float t : {-0.3f, 0.3f}) {
            const glm::vec2 p = centre + out * (h + 0.6f) + along * (t * size);
            b.Append(lamp, at({p.x, kKerbHeight, p.y}, heading));
        }
    }
}

void buildings(engine::World& world, engine::SceneObject* block, glm::vec2 centre, float size,
               Random& random) {
    const glm::vec4 walls[] = {palette::kStone, palette::kBrick, palette::kOffWhite, palette::kConcrete};
    const float inner = size * 0.5f - 2.0f;
    const float plot = (inner * 2.0f) / 2.0f;
    engine::MeshBuilder b;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            engine::scenery::BuildingStyle style;
            const float w = plot - 3.0f - random.next() * 4.0f, dz = plot - 3.0f - random.next() * 4.0f;
            style.size = {w, 9.0f + std::floor(random.next() * 6.0f) * 3.0f, dz};
            style.wall = walls[int(random.next() * 4.0f) % 4];
            const glm::vec2 p = centre + glm::vec2((float(i) - 0.5f) * plot, (float(j) - 0.5f) * plot);
            b.Append(engine::scenery::Building(style), at({p.x, kKerbHeight, p.y}));
            engine::SceneObject* solid = world.CreateObject("Building", block);
            box(solid, style.size, {p.x, kKerbHeight + style.size.y * 0.5f, p.y});
        }
    for (int t = 0; t < 3; ++t) {
        const glm::vec2 p = centre + glm::vec2(random.next() - 0.5f, random.next() - 0.5f) * (size * 0.3f);
        b.Append(engine::scenery::Tree(engine::scenery::TreeKind::round, 5.5f, random.state),
                 at({p.x, kKerbHeight, p.y}));
    }
    drawn(world, block, "Buildings", b.Take());
}

void carPark(engine::World& world, engine::SceneObject* block, glm::vec2 centre, float size) {
    static const engine::MaterialPtr lines = [] {
        auto m = engine::LitMaterial(glm::vec4(1.0f), "car park");
        m->mainTexture = engine::TextureKind::grid;
        m->mainTextureScale = glm::vec2(6.0f);
        return m;
    }();
    engine::SceneObject* floor = world.CreateObject("CarPark", block);
    floor->AddComponent<engine::MeshRenderer>()->Set(
        engine::MakeMesh(engine::shapes::Plane(size, size, palette::kAsphalt), "car park"), lines);
    floor->transform().setLocalPosition({centre.x, 0.03f, centre.y});
}

void block(engine::World& world, engine::SceneObject* city, const CityDistrict& d, glm::ivec2 index,
           Random& random) {
    const glm::vec2 centre = BlockCentre(d, index);
    engine::SceneObject* holder = world.CreateObject("Block", city);
    engine::MeshBuilder b;
    const bool lot = isLot(d, index);
    if (lot) {
        carPark(world, holder, centre, d.blockSize);
    } else {
        // A raised pavement round the buildings; car parks stay level with the street.
        b.Append(engine::shapes::Box({d.blockSize, kKerbHeight, d.blockSize}, palette::kConcrete),
                 at({centre.x, kKerbHeight * 0.5f, centre.y}));
        engine::SceneObject* kerb = world.CreateObject("Pavement", holder);
        box(kerb, {d.blockSize, kKerbHeight, d.blockSize}, {centre.x, kKerbHeight * 0.5f, centre.y});
        buildings(world, holder, centre, d.blockSize, random);
    }
    lamps(b, centre, d.blockSize);
    drawn(world, holder, "Kerbs", b.Take());
}

// Fields and woods beyond the edge of town, and a wall that keeps the player in it.
void outskirts(engine::World& world, engine::SceneObject* city, const CityDistrict& d, Random& random) {
    const float half = parking_content::DistrictHalfSize(d);
    parking_props::Ground(world, city, "Ground", {half * 2.0f + 400.0f, half * 2.0f + 400.0f},
                          palette::kGrass, glm::vec2(0.0f), -0.01f);
    engine::MeshBuilder trees;
    for (int i = 0; i < 120; ++i) {
        const float angle = random.next() * 6.2831853f;
        const float reach = half + 8.0f + random.next() * 60.0f;
        const auto kind =
            random.next() < 0.5f ? engine::scenery::TreeKind::pine : engine::scenery::TreeKind::round;
        trees.Append(engine::scenery::Tree(kind, 6.0f + random.next() * 5.0f, random.state),
                     at({std::sin(angle) * reach, 0.0f, std::cos(angle) * reach}));
    }
    drawn(world, city, "Woods", trees.Take());
    engine::SceneObject* edge = world.CreateObject("TownEdge", city);
    edge->setTag(parking_props::kHurdleTag);
    const float wall = half + 3.0f;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float sign = side < 2 ? 1.0f : -1.0f;
        const glm::vec3 centre = alongX ? glm::vec3(0, 0.6f, sign * wall) : glm::vec3(sign * wall, 0.6f, 0);
        box(edge, alongX ? glm::vec3(wall * 2.0f, 1.2f, 0.5f) : glm::vec3(0.5f, 1.2f, wall * 2.0f), centre);
    }
    engine::MeshBuilder fence;
    for (int side = 0; side < 4; ++side)
        fence.Append(engine::scenery::Fence(wall * 2.0f, 1.2f),
                     at({0, 0, 0}, 90.0f * float(side)) * at({-wall, 0, -wall}));
    drawn(world, edge, "Fence", fence.Take());
}

} // namespace

glm::vec2 BlockCentre(const CityDistrict& d, glm::ivec2 block) {
    const auto lines = parking_content::RoadLines(d);
    return {(lines[std::size_t(block.x)] + lines[std::size_t(block.x) + 1]) * 0.5f,
            (lines[std::size_t(block.y)] + lines[std::size_t(block.y) + 1]) * 0.5f};
}

engine::SceneObject* Build(engine::World& world, const CityDistrict& d) {
    engine::SceneObject* city = world.CreateObject("CityObjects");
    Random random{d.seed * 2654435761u + 1u};
    outskirts(world, city, d, random);
    streets(world, city, d);
    for (int i = 0; i < d.blocks; ++i)
        for (int j = 0; j < d.blocks; ++j)
            block(world, city, d, {i, j}, random);
    return city;
}

} // namespace city_district
