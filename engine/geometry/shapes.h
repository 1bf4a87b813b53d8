#pragma once

#include "engine/geometry/mesh_data.h"
#include "engine/geometry/palette.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::shapes {

// Basic low-poly solids. Unless said otherwise a shape is centred on its own origin, Y is up and +Z is
// forward. Sizes are in metres, angles in degrees.

// A box of `size`; each face's texture coordinates run 0..1.
MeshData Box(glm::vec3 size, glm::vec4 color = palette::kWhite);
// A closed cylinder standing on the Y axis.
MeshData Cylinder(float radius, float height, int segments = 12, glm::vec4 color = palette::kWhite);
// A closed cone standing on the Y axis, base at y = 0, tip at y = height.
MeshData Cone(float radius, float height, int segments = 10, glm::vec4 color = palette::kWhite);
// A low-poly sphere (latitude and longitude bands).
MeshData Sphere(float radius, int segments = 10, int bands = 6, glm::vec4 color = palette::kWhite);
// A wheel turning about the X axis: a tyre with a lighter hub on both sides.
MeshData Wheel(float radius, float width, int segments = 14, glm::vec4 tyre = palette::kRubber,
               glm::vec4 hub = palette::kChrome);
// A flat rectangle on the XZ plane facing +Y; texture coordinates repeat `tiles` times.
MeshData Plane(float width, float depth, glm::vec4 color = palette::kWhite, glm::vec2 tiles = {1, 1});
// A wedge standing on y = 0 that rises from z = 0 to `height` at z = `length`.
MeshData Ramp(float width, float length, float height, glm::vec4 color = palette::kConcrete);
// A thick arrow lying on the XZ plane pointing to +Z, its tail at z = 0.
MeshData Arrow(float length, float width, float thickness = 0.2f, glm::vec4 color = palette::kYellow);
// A flat ring on the XZ plane facing +Y. `fill` below 1 leaves an arc that starts at +Z and runs
// clockwise seen from above (the way a progress ring fills). Texture u runs along the ring.
MeshData Ring(float innerRadius, float outerRadius, int segments = 32, glm::vec4 color = palette::kWhite,
              float fill = 1.0f);
// The painted outline of a parking bay on the XZ plane (facing +Y), `width` by `length` outside.
// Texture u runs along the outline in units of the line width, so a scrolling texture offset makes
// stripes march round the bay.
MeshData BayMarking(float width, float length, float lineWidth = 0.25f, glm::vec4 color = palette::kWhite);
// A solid swept along +Z through cross-sections that all have the same number of corners (convex
// polygons in XY). A section whose corners all meet closes the solid in a point (a bow or a nose).
struct LoftSection {
    float z = 0;
    std::vector<glm::vec2> corners;
};
MeshData Loft(const std::vector<LoftSection>& sections, glm::vec4 color = palette::kWhite);
// A hemisphere seen from inside (a sky dome); u runs round the horizon, v from horizon to zenith.
MeshData Dome(float radius, int segments = 24, int bands = 6, glm::vec4 color = palette::kWhite);

} // namespace engine::shapes
