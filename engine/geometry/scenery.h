#pragma once

#include "engine/geometry/mesh_data.h"
#include "engine/geometry/palette.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine::scenery {

// Props and pieces of the world, standing on y = 0 unless said otherwise.

enum class TreeKind { round, pine };
// A tree about `height` tall; `seed` varies its proportions and shade a little.
MeshData Tree(TreeKind kind, float height, std::uint32_t seed = 0);

struct BuildingStyle {
    glm::vec3 size{10, 12, 10}; // width (x), height (y), depth (z)
    glm::vec4 wall = palette::kStone;
    glm::vec4 window = palette::kGlass;
    glm::vec4 roof = palette::kConcrete;
    float floorHeight = 3.0f;
};
// A block with rows of windows on every side and a roof rim.
MeshData Building(const BuildingStyle& style);

// Road pieces lie on y = 0, centred on their origin, running along Z.
// A straight road of `length` with a dashed centre line and solid edge lines.
MeshData RoadStraight(float length, float width = 8.0f);
// A quarter turn to the right: enters at the origin heading +Z, leaves at (radius, 0, radius) heading +X.
MeshData RoadCorner(float radius, float width = 8.0f, int segments = 8);
// A square crossing with stop lines on each approach.
MeshData RoadCrossing(float width = 8.0f);
// A raised kerb strip (pavement) of `length` along Z.
MeshData Pavement(float length, float width = 2.0f, float height = 0.15f);

// A street lamp; the lamp head hangs over +Z at height - 0.3. `LampHeadOffset` gives the spot.
MeshData StreetLamp(float height = 6.0f);
glm::vec3 LampHeadOffset(float height = 6.0f);
// A striped barrier arm of `length` along +X from a post at the origin, arm at `height`.
MeshData BarrierArm(float length = 4.0f, float height = 1.0f);
MeshData BarrierPost(float height = 1.2f);
MeshData TrafficCone(float height = 0.7f);
// A pole with a three-lamp housing (the lamps themselves are separate objects that switch).
MeshData TrafficLightPole(float height = 4.0f);
MeshData Fence(float length, float height = 1.2f);
MeshData Rock(float size, std::uint32_t seed = 0);

} // namespace engine::scenery
