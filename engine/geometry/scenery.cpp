/*
 * Assembles props, buildings and road pieces by placing simple shapes into a local MeshBuilder and
 * taking the finished mesh from it. Shapes are created around their own origin, so each placement
 * matrix also lifts the piece to stand on the ground. Nothing is kept between calls: variation
 * comes from hashing the caller's seed, so equal arguments give equal meshes. Trees and traffic
 * cones are built twice by one routine, with fewer sides the second time, and the coarse mesh is
 * attached as the far version.
 */
#include "engine/geometry/scenery.h"

#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace engine::scenery {
namespace {

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// In a product such as at(p) * turned(d) the turn is applied first, about the piece's own origin,
// and the move second. Swapping them would swing the piece round the world origin.
glm::mat4 turned(float degrees, glm::vec3 axis = {0, 1, 0}) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

// A small deterministic variation in [0, 1) from a seed and a salt.
float vary(std::uint32_t seed, std::uint32_t salt) {
    // Unsigned arithmetic wraps, which the mixing relies on. The final + 1 keeps seed 0 with salt
    // 0 from starting at zero, a value the shifts and the multiply would leave unchanged. The low
    // 16 bits divided by 65536 give at most 65535/65536, so 1 is never reached.
    std::uint32_t x = seed * 747796405u + salt * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    return float(x & 0xffffu) / 65536.0f;
}

// Alpha is kept. The result is not clamped, so a factor above 1 can push a bright channel past 1.
glm::vec4 shade(glm::vec4 c, float factor) { return glm::vec4(glm::vec3(c) * factor, c.a); }

} // namespace

namespace {

// Detail of a prop: the full mesh, or its far version with fewer sides on every round part (the far
// version is drawn only while the prop is a few pixels across, see MeshData::farVersion).
enum class Detail { near, far };
int sides(Detail detail, int near, int far) { return detail == Detail::near ? near : far; }

// Both detail levels must get the same seed: size, tint and turn come from it, so the two versions
// match in outline and colour and differ just in side counts.
MeshData tree(TreeKind kind, float height, std::uint32_t seed, Detail detail) {
    MeshBuilder b;
    const float trunkHeight = height * (kind == TreeKind::pine ? 0.25f : 0.4f);
    const float trunkRadius = height * 0.05f;
    b.Append(shapes::Cylinder(trunkRadius, trunkHeight, sides(detail, 6, 4), palette::kBark),
             at({0, trunkHeight * 0.5f, 0}));
    const float tint = 0.9f + 0.2f * vary(seed, 1);
    if (kind == TreeKind::pine) {
        const glm::vec4 green = shade(palette::kPine, tint);
        const float tiers = 3;
        for (int i = 0; i < int(tiers); ++i) {
            // Tiers overlap so that no trunk shows between them. For height 10 the trunk is 2.5
            // tall, the bases sit at 2.0, 4.1 and 6.2, and each cone is 4.2 high, so the top one
            // ends at 10.4, slightly above the nominal height.
            const float base = trunkHeight * 0.8f + (height - trunkHeight) * 0.28f * float(i);
            const float radius = height * (0.32f - 0.07f * float(i));
            b.Append(shapes::Cone(radius, height * 0.42f, sides(detail, 7, 5), green),
                     at({0, base, 0}) * turned(25.0f * float(i)));
        }
    } else {
        const glm::vec4 green = shade(palette::kLeaf, tint);
        // The crown's centre is one radius below the full height, so its top touches `height`. For
        // height 10 and the smallest crown, 3.2, it reaches down to 3.6 and swallows the end of
        // the 4.0 trunk.
        const float crown = height * (0.32f + 0.06f * vary(seed, 2));
        b.Append(shapes::Sphere(crown, sides(detail, 6, 5), sides(detail, 4, 3), green),
                 at({0, height - crown, 0}) * turned(40.0f * vary(seed, 3)));
        b.Append(shapes::Sphere(crown * 0.6f, sides(detail, 5, 4), sides(detail, 3, 2), shade(green, 0.92f)),
                 at({crown * 0.55f, height - crown * 1.35f, crown * 0.2f}));
    }
    return b.Take();
}

MeshData trafficCone(float height, Detail detail) {
    MeshBuilder b;
    b.Append(shapes::Box({height * 0.6f, 0.04f, height * 0.6f}, palette::kOrange), at({0, 0.02f, 0}));
    b.Append(shapes::Cone(height * 0.22f, height, sides(detail, 8, 6), palette::kOrange), at({0, 0.04f, 0}));
    // The band must be wider than the cone where it sits. At height 0.7 its radius is 0.105, while
    // the cone measures about 0.095 at the band's lower edge.
    b.Append(shapes::Cylinder(height * 0.15f, height * 0.12f, sides(detail, 8, 6), palette::kWhite),
             at({0, height * 0.5f, 0}));
    return b.Take();
}

} // namespace

MeshData Tree(TreeKind kind, float height, std::uint32_t seed) {
    return WithFarVersion(tree(kind, height, seed, Detail::near), tree(kind, height, seed, Detail::far));
}

MeshData Building(const BuildingStyle& style) {
    MeshBuilder b;
    const glm::vec3 s = style.size;
    b.Append(shapes::Box(s, style.wall), at({0, s.y * 0.5f, 0}));
    b.Append(shapes::Box({s.x + 0.4f, 0.4f, s.z + 0.4f}, style.roof), at({0, s.y + 0.2f, 0}));
    // Window bands: dark strips a few centimetres in front of each wall (one quad each, cheap to draw
    // by the thousand).
    const int floors = std::max(1, int(s.y / style.floorHeight));
    // The offset keeps the window quads off the wall plane, where the two surfaces would flicker
    // against each other.
    const float hx = s.x * 0.5f, hz = s.z * 0.5f, off = 0.03f;
    for (int f = 0; f < floors; ++f) {
        const float y = style.floorHeight * (float(f) + 0.55f);
        // Stops before a band would come within 0.1 of the wall top. The default 12 high block has
        // centres at 1.65, 4.65, 7.65 and 10.65, and all fit; a block 2 high gets no windows,
        // although floors is at least 1.
        if (y + 0.7f > s.y) break;
        const float y0 = y - 0.6f, y1 = y + 0.6f, wx = hx * 0.8f, wz = hz * 0.8f;
        b.Quad({-wx, y0, hz + off}, {wx, y0, hz + off}, {wx, y1, hz + off}, {-wx, y1, hz + off},
               style.window);
        // The corners run from +X to -X here, the reverse of the front wall, so that this quad
        // faces -Z.
        b.Quad({wx, y0, -hz - off}, {-wx, y0, -hz - off}, {-wx, y1, -hz - off}, {wx, y1, -hz - off},
               style.window);
        b.Quad({hx + off, y0, wz}, {hx + off, y0, -wz}, {hx + off, y1, -wz}, {hx + off, y1, wz},
               style.window);
        b.Quad({-hx - off, y0, -wz}, {-hx - off, y0, wz}, {-hx - off, y1, wz}, {-hx - off, y1, -wz},
               style.window);
    }
    return b.Take();
}

namespace {
constexpr float kPaint = 0.02f; // road paint lies just above the asphalt
constexpr float kLine = 0.18f;

void paintStrip(MeshBuilder& b, float x, float z0, float z1, float width) {
    b.Append(shapes::Plane(width, z1 - z0, palette::kOffWhite), at({x, kPaint, (z0 + z1) * 0.5f}));
}
} // namespace

MeshData RoadStraight(float length, float width) {
    MeshBuilder b;
    b.Append(shapes::Plane(width, length, palette::kAsphalt), glm::mat4(1.0f));
    const float hz = length * 0.5f, edge = width * 0.5f - 0.35f;
    paintStrip(b, -edge, -hz, hz, kLine);
    paintStrip(b, edge, -hz, hz, kLine);
    const float dash = 2.0f, gap = 2.0f;
    // Starting half a gap in leaves 1 unit bare at each end when the length is a multiple of 4, so
    // joined pieces keep the 2 unit gap. A length of 8 gets dashes from -3 to -1 and from 1 to 3;
    // one that would cross the end is dropped.
    for (float z = -hz + gap * 0.5f; z + dash <= hz; z += dash + gap)
        paintStrip(b, 0, z, z + dash, kLine);
    return b.Take();
}

MeshData RoadCorner(float radius, float width, int segments) {
    MeshBuilder b;
    const glm::vec3 centre{radius, 0, 0};
    // The inner radius stays non-negative only while `radius` is at least half of `width`.
    const float inner = radius - width * 0.5f, outer = radius + width * 0.5f;
    segments = std::max(segments, 2);
    auto point = [&](float r, int i, float y) {
        // Angle 0 is the entry (heading +Z), 90 degrees the exit (heading +X).
        const float a = 0.5f * std::numbers::pi_v<float> * float(i) / float(segments);
        return centre + glm::vec3(-r * std::cos(a), y, r * std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        b.Quad(point(inner, i, 0), point(outer, i, 0), point(outer, i + 1, 0), point(inner, i + 1, 0),
               palette::kAsphalt);
        // The lines keep the 0.35 inset of RoadStraight, so they meet its edge lines where the
        // pieces join.
        for (float r : {inner + 0.35f, outer - 0.35f})
            b.Quad(point(r - kLine * 0.5f, i, kPaint), point(r + kLine * 0.5f, i, kPaint),
                   point(r + kLine * 0.5f, i + 1, kPaint), point(r - kLine * 0.5f, i + 1, kPaint),
                   palette::kOffWhite);
    }
    return b.Take();
}

MeshData RoadCrossing(float width) {
    MeshBuilder b;
    b.Append(shapes::Plane(width, width, palette::kAsphalt), glm::mat4(1.0f));
    const float h = width * 0.5f;
    for (int side = 0; side < 4; ++side) {
        // The turn is applied after the move, so one stop line placed at the -Z edge is carried
        // round to all four sides. For width 8 it covers x from -0.04 to 3.56, which is half of
        // the approach.
        const glm::mat4 r = turned(90.0f * float(side));
        b.Append(shapes::Plane(width * 0.45f, 0.4f, palette::kOffWhite),
                 r * at({width * 0.22f, kPaint, -h + 0.4f}));
    }
    return b.Take();
}

MeshData Pavement(float length, float width, float height) {
    MeshBuilder b;
    b.Append(shapes::Box({width, height, length}, palette::kConcrete), at({0, height * 0.5f, 0}));
    return b.Take();
}

// This point is 0.04 below the underside of the pale plate that StreetLamp builds, so the two must
// be changed together.
glm::vec3 LampHeadOffset(float height) { return {0, height - 0.3f, 1.2f}; }

MeshData StreetLamp(float height) {
    MeshBuilder b;
    b.Append(shapes::Cylinder(0.09f, height, 6, palette::kCharcoal), at({0, height * 0.5f, 0}));
    // The arm spans z from -0.1 to 1.3, running through the pole and into the head, so no gap
    // opens at either joint.
    b.Append(shapes::Box({0.12f, 0.12f, 1.4f}, palette::kCharcoal), at({0, height - 0.05f, 0.6f}));
    b.Append(shapes::Box({0.45f, 0.15f, 0.7f}, palette::kCharcoal), at({0, height - 0.15f, 1.2f}));
    b.Append(shapes::Box({0.35f, 0.04f, 0.55f}, palette::kHeadlight), at({0, height - 0.24f, 1.2f}));
    return b.Take();
}

MeshData BarrierArm(float length, float height) {
    MeshBuilder b;
    // At least two stripes, so both colours appear. A length of 4 gives eight pieces of 0.5, and
    // 1.2 gives two of 0.6; the pieces stretch to fill the length exactly.
    const int stripes = std::max(2, int(length / 0.5f));
    const float piece = length / float(stripes);
    for (int i = 0; i < stripes; ++i)
        b.Append(shapes::Box({piece, 0.12f, 0.08f}, i % 2 ? palette::kWhite : palette::kRed),
                 at({piece * (float(i) + 0.5f), height, 0}));
    return b.Take();
}

MeshData BarrierPost(float height) {
    MeshBuilder b;
    b.Append(shapes::Box({0.3f, height, 0.3f}, palette::kYellow), at({0, height * 0.5f, 0}));
    return b.Take();
}

MeshData TrafficCone(float height) {
    return WithFarVersion(trafficCone(height, Detail::near), trafficCone(height, Detail::far));
}

MeshData TrafficLightPole(float height) {
    MeshBuilder b;
    b.Append(shapes::Cylinder(0.08f, height, 6, palette::kCharcoal), at({0, height * 0.5f, 0}));
    // `height` measures the pole alone. The housing runs from 0.1 below its top to 1.0 above it.
    b.Append(shapes::Box({0.4f, 1.1f, 0.3f}, palette::kCharcoal), at({0, height + 0.45f, 0}));
    return b.Take();
}

MeshData Fence(float length, float height) {
    MeshBuilder b;
    // At least two posts, which also keeps the division by posts - 1 valid. A length of 7 gives
    // four posts about 2.33 apart, with the outer two centred on the ends.
    const int posts = std::max(2, int(length / 2.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float x = -length * 0.5f + length * float(i) / float(posts - 1);
        b.Append(shapes::Box({0.1f, height, 0.1f}, palette::kBark), at({x, height * 0.5f, 0}));
    }
    for (float y : {height * 0.4f, height * 0.85f})
        b.Append(shapes::Box({length, 0.08f, 0.05f}, palette::kBark), at({0, y, 0}));
    return b.Take();
}

MeshData Rock(float size, std::uint32_t seed) {
    MeshBuilder b;
    const glm::vec3 stretch{1.0f + 0.4f * vary(seed, 1), 0.6f + 0.3f * vary(seed, 2),
                            1.0f + 0.3f * vary(seed, 3)};
    // The stretch is applied before the turn, along the sphere's own axes. The half height becomes
    // 0.3 to 0.45 of `size` with the centre at 0.25, so the rock sinks a little into the ground.
    b.Append(shapes::Sphere(size * 0.5f, 6, 4, shade(palette::kStone, 0.8f + 0.15f * vary(seed, 4))),
             at({0, size * 0.25f, 0}) * turned(360.0f * vary(seed, 5)) *
                 glm::scale(glm::mat4(1.0f), stretch));
    return b.Take();
}

} // namespace engine::scenery
