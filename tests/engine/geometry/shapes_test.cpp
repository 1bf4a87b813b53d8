/*
 * Tests the generated meshes by measuring them rather than comparing vertex lists. One long table
 * of builders goes through the structure check as a whole; smaller tables then give the volume or
 * the extents expected of chosen shapes. The remaining tests look at properties special to one
 * shape, such as which way a dome faces, and at the tools that place, tint, mirror and join
 * meshes. Many expected numbers can be worked out by hand from the sizes passed in.
 */
#include "engine/geometry/bounds.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/geometry/vehicle_meshes.h"
#include "mesh_checks.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace engine {
namespace {

using testing::IsClosed;
using testing::SignedVolume;
using testing::StructureProblems;
using testing::SurfaceArea;

constexpr double kPi = std::numbers::pi;

// Area of a regular polygon as equal triangles from the centre. The round shapes stand on such
// polygons, not on true circles: 12 sides at radius 1 give 0.5 * 12 * sin(30 degrees) = 3, a
// little less than pi.
double polygonArea(double radius, int sides) {
    return 0.5 * sides * radius * radius * std::sin(2 * kPi / sides);
}

// Holds a function rather than a mesh, so that nothing is built before the test runs.
struct NamedMesh {
    const char* name;
    std::function<MeshData()> make;
};

// Everything the game builds its world from: each must be drawable (faces point the way their
// normals say, so back-face culling keeps them) and usable as a collider.
const NamedMesh kEveryMesh[] = {
    {"box",
     [] {
         return shapes::Box({2, 3, 4});
     }},
    {"cylinder", [] { return shapes::Cylinder(1, 2, 12); }},
    {"cone", [] { return shapes::Cone(1, 2, 10); }},
    {"sphere", [] { return shapes::Sphere(1, 10, 6); }},
    {"wheel", [] { return shapes::Wheel(0.4f, 0.3f); }},
    {"plane", [] { return shapes::Plane(5, 3); }},
    {"ramp", [] { return shapes::Ramp(3, 6, 1.5f); }},
    {"arrow", [] { return shapes::Arrow(3, 1.5f); }},
    {"ring", [] { return shapes::Ring(1, 1.5f); }},
    {"ring, a third", [] { return shapes::Ring(1, 1.5f, 32, palette::kWhite, 0.33f); }},
    {"bay marking", [] { return shapes::BayMarking(3, 6); }},
    {"dome", [] { return shapes::Dome(100); }},
    {"round tree", [] { return scenery::Tree(scenery::TreeKind::round, 5, 3); }},
    {"pine", [] { return scenery::Tree(scenery::TreeKind::pine, 7, 1); }},
    {"building", [] { return scenery::Building({}); }},
    {"road", [] { return scenery::RoadStraight(20); }},
    {"road corner", [] { return scenery::RoadCorner(12); }},
    {"crossing", [] { return scenery::RoadCrossing(); }},
    {"pavement", [] { return scenery::Pavement(10); }},
    {"street lamp", [] { return scenery::StreetLamp(); }},
    {"barrier arm", [] { return scenery::BarrierArm(); }},
    {"traffic cone", [] { return scenery::TrafficCone(); }},
    {"traffic light", [] { return scenery::TrafficLightPole(); }},
    {"fence", [] { return scenery::Fence(8); }},
    {"rock", [] { return scenery::Rock(2, 9); }},
    {"sports car", [] { return vehicles::CarBody(vehicles::SportsCar(palette::kRed)); }},
    {"limousine", [] { return vehicles::CarBody(vehicles::Limousine(palette::kCharcoal)); }},
    {"pickup", [] { return vehicles::CarBody(vehicles::Pickup(palette::kBlue)); }},
    {"truck", [] { return vehicles::TruckCab(); }},
    {"box trailer", [] { return vehicles::BoxTrailer(); }},
    {"car carrier", [] { return vehicles::CarCarrierTrailer(); }},
    {"helicopter", [] { return vehicles::HelicopterBody(); }},
    {"rotor", [] { return vehicles::Rotor(); }},
    {"motorbike", [] { return vehicles::MotorbikeBody(); }},
    {"boat", [] { return vehicles::BoatHull(); }},
    {"pedestrian", [] { return vehicles::Pedestrian(); }},
};

TEST(Shapes, EveryMeshIsWellFormedWithFacesPointingAlongTheirNormals) {
    for (const NamedMesh& m : kEveryMesh) {
        // Adds the mesh's name to a failure, which the problem text alone does not give.
        SCOPED_TRACE(m.name);
        const MeshData mesh = m.make();
        EXPECT_EQ(StructureProblems(mesh), "");
    }
}

struct Solid {
    const char* name;
    MeshData mesh;
    // Zero or less means no expected figure: the test then asks only for a positive volume.
    double volume;
};

// The cylinder expects 3 * 2 = 6, the cone a third of base times height, and the ramp half of its
// box, 3 * 6 * 1.5 / 2 = 13.5.
TEST(Shapes, SolidsAreClosedAndEncloseTheirVolume) {
    const Solid solids[] = {
        {"box", shapes::Box({2, 3, 4}), 24.0},
        {"cylinder", shapes::Cylinder(1, 2, 12), polygonArea(1, 12) * 2},
        {"cone", shapes::Cone(1, 3, 10), polygonArea(1, 10) * 3 / 3},
        {"ramp", shapes::Ramp(3, 6, 1.5f), 3 * 6 * 1.5 / 2},
        {"arrow", shapes::Arrow(3, 1.5f, 0.2f), -1},
        {"sphere", shapes::Sphere(1, 10, 6), -1},
        {"boat", vehicles::BoatHull(), -1},
    };
    for (const Solid& s : solids) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(IsClosed(s.mesh));
        const double volume = SignedVolume(s.mesh);
        // IsClosed accepts a solid turned wholly inside out; only the sign of the volume tells.
        EXPECT_GT(volume, 0.0) << "faces point inwards";
        if (s.volume > 0) {
            EXPECT_NEAR(volume, s.volume, 1e-3 * s.volume);
        }
    }
}

TEST(Shapes, SizesMatchWhatWasAskedFor) {
    struct Case {
        const char* name;
        MeshData mesh;
        glm::vec3 min, max;
    };
    // The extents also fix where each origin lies: the box is centred, the ramp and arrow start at
    // z = 0, and the road and building stand on y = 0. The building's 10 by 8 plan grows by 0.2 on
    // each side and its height of 12 by 0.4.
    const Case cases[] = {
        {"box", shapes::Box({2, 3, 4}), {-1, -1.5f, -2}, {1, 1.5f, 2}},
        {"plane", shapes::Plane(5, 3), {-2.5f, 0, -1.5f}, {2.5f, 0, 1.5f}},
        {"ramp", shapes::Ramp(3, 6, 1.5f), {-1.5f, 0, 0}, {1.5f, 1.5f, 6}},
        {"arrow", shapes::Arrow(3, 1.5f, 0.2f), {-0.75f, -0.1f, 0}, {0.75f, 0.1f, 3}},
        {"bay", shapes::BayMarking(3, 6, 0.25f), {-1.5f, 0, -3}, {1.5f, 0, 3}},
        {"road", scenery::RoadStraight(20, 8), {-4, 0, -10}, {4, 0.02f, 10}},
        {"building", scenery::Building({{10, 12, 8}}), {-5.2f, 0, -4.2f}, {5.2f, 12.4f, 4.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = BoundsOf(c.mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], c.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], c.max[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST(Shapes, WheelTurnsAboutTheXAxis) {
    // Round in y and z, with its width along x; half of 0.3 is 0.15, and the hub caps must stay
    // within another 0.1.
    const Bounds b = BoundsOf(shapes::Wheel(0.4f, 0.3f, 16));
    EXPECT_NEAR(b.max.y, 0.4f, 1e-4f);
    EXPECT_NEAR(b.max.z, 0.4f, 0.01f);
    EXPECT_LT(b.max.x, 0.25f); // the width, with hub caps a little proud of the tyre
    EXPECT_GT(b.max.x, 0.15f);
}

TEST(Shapes, RingFillCoversThatShareOfTheAnnulusStartingAtForward) {
    const double full = SurfaceArea(shapes::Ring(1, 2, 64));
    // The outer polygon less the inner one, both with the ring's 64 sides.
    EXPECT_NEAR(full, polygonArea(2, 64) - polygonArea(1, 64), 1e-3);
    // A quarter of 64 sides is 16 whole ones, so the area divides evenly.
    const MeshData quarter = shapes::Ring(1, 2, 64, palette::kWhite, 0.25f);
    EXPECT_NEAR(SurfaceArea(quarter), full / 4, 1e-3);
    // A quarter turn from +Z goes to +X: the arc stays in the x >= 0, z >= 0 quadrant.
    const Bounds b = BoundsOf(quarter);
    EXPECT_GT(b.min.x, -1e-4f);
    EXPECT_GT(b.min.z, -1e-4f);
    // No fill gives an empty mesh, which callers have to expect.
    EXPECT_TRUE(shapes::Ring(1, 2, 64, palette::kWhite, 0.0f).positions.empty());
}

TEST(Shapes, BayOutlineTextureRunsRoundTheBayInLineWidths) {
    const float width = 3, length = 6, line = 0.25f;
    const MeshData bay = shapes::BayMarking(width, length, line);
    float maxU = 0;
    for (glm::vec2 uv : bay.uvs)
        maxU = std::max(maxU, uv.x);
    // The u coordinate counts line widths along the outline: 2 * (3 + 6) / 0.25 = 72.
    EXPECT_NEAR(maxU, 2 * (width + length) / line, 1e-3f);
    for (const glm::vec3& n : bay.normals)
        EXPECT_GT(n.y, 0.99f);
}

TEST(Shapes, DomeFacesItsCentre) {
    const MeshData dome = shapes::Dome(50, 16, 5);
    for (std::size_t t = 0; t < dome.indices.size(); t += 3) {
        // The dome is centred on the origin, so this point doubles as the direction outwards, and
        // a normal facing in has a negative product with it.
        const glm::vec3 centre = (dome.positions[dome.indices[t]] + dome.positions[dome.indices[t + 1]] +
                                  dome.positions[dome.indices[t + 2]]) /
                                 3.0f;
        ASSERT_LT(glm::dot(dome.normals[dome.indices[t]], centre), 0.0f) << "triangle " << t / 3;
    }
    const Bounds b = BoundsOf(dome);
    EXPECT_NEAR(b.max.y, 50, 1e-3f);
    EXPECT_NEAR(b.min.y, 0, 1e-3f);
}

TEST(Shapes, RoadPaintLiesAboveTheAsphaltAndEverythingFacesUp) {
    for (const MeshData& road :
         {scenery::RoadStraight(20), scenery::RoadCorner(12), scenery::RoadCrossing()}) {
        for (const glm::vec3& n : road.normals)
            ASSERT_GT(n.y, 0.99f);
        for (std::size_t i = 0; i < road.positions.size(); ++i) {
            // Paint is known by its exact colour alone; a vertex of another colour must lie on the
            // asphalt at y = 0.
            const bool paint = road.colors[i] == palette::kOffWhite;
            ASSERT_NEAR(road.positions[i].y, paint ? 0.02f : 0.0f, 1e-5f);
        }
    }
}

TEST(MeshBuilder, AppendMovesTintsAndKeepsMirroredPartsFacingOut) {
    const MeshData box = shapes::Box({1, 1, 1}, palette::kRed);
    MeshBuilder b;
    b.Append(box, glm::translate(glm::mat4(1.0f), {10, 0, 0}), glm::vec4(0.5f, 1, 1, 1));
    // A negative scale reverses the winding. Were it not turned back, this part would count as -2
    // and the total would be -1 rather than 3.
    b.Append(box, glm::scale(glm::mat4(1.0f), {-2, 1, 1})); // a mirror image, twice as wide
    const MeshData both = b.Take();
    EXPECT_EQ(StructureProblems(both), "");
    EXPECT_TRUE(IsClosed(both));
    EXPECT_NEAR(SignedVolume(both), 1.0 + 2.0, 1e-4);
    // The box appended first comes first, so the front vertex shows the tint multiplied into its
    // red.
    EXPECT_FLOAT_EQ(both.colors.front().r, palette::kRed.r * 0.5f);
    // Centre 10 plus half a side; the mirrored box ends at x = 1.
    EXPECT_NEAR(BoundsOf(both).max.x, 10.5f, 1e-5f);
}

TEST(MeshBuilder, CombineJoinsPartsIntoOneMesh) {
    const MeshData wheel = shapes::Wheel(0.4f, 0.3f);
    const MeshData body = shapes::Box({2, 1, 4});
    const MeshData cart = Combine({{body, glm::translate(glm::mat4(1.0f), {0, 1, 0})},
                                   {wheel, glm::translate(glm::mat4(1.0f), {1, 0.4f, 1.5f})}});
    // Joining neither drops nor merges triangles.
    EXPECT_EQ(cart.triangleCount(), wheel.triangleCount() + body.triangleCount());
    EXPECT_EQ(StructureProblems(cart), "");
}

TEST(Bounds, TransformedBoundsContainTheRotatedBox) {
    const Bounds local = BoundsOf(shapes::Box({2, 2, 2}));
    const Bounds turned =
        TransformBounds(local, glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // A corner at (1, 1) turned by 45 degrees reaches sqrt(2), about 1.414, along x, while y is
    // left as it was.
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.max.y, 1.0f, 1e-4f);
    EXPECT_TRUE(Bounds{}.empty());
}

TEST(VehicleMeshes, WheelsSitUnderTheBodyOnTheGround) {
    const vehicles::CarShape shape = vehicles::SportsCar(palette::kRed);
    glm::vec3 wheels[4];
    // Fills the caller's array, which must have room for all four wheels.
    vehicles::CarWheelPositions(shape, wheels);
    const Bounds body = BoundsOf(vehicles::CarBody(shape));
    for (const glm::vec3& w : wheels) {
        EXPECT_FLOAT_EQ(w.y, shape.wheelRadius); // touching y = 0
        EXPECT_LT(std::fabs(w.x), body.max.x);
        EXPECT_LT(std::fabs(w.z), body.max.z);
    }
    EXPECT_GT(wheels[0].z, 0); // the first pair is at the front
    EXPECT_LT(wheels[2].z, 0);
}

} // namespace
} // namespace engine
