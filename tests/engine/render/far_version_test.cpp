#include "engine/geometry/bounds.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/render/mesh.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Adds up the signed tetrahedra between the origin and each triangle. For a closed mesh the sum is
// its volume, positive when the faces wind counter-clockwise seen from outside. Testing t + 2
// instead of subtracting from the unsigned size keeps an empty mesh from wrapping round.
double signedVolume(const MeshData& m) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::dvec3 a(m.positions[m.indices[t]]), b(m.positions[m.indices[t + 1]]),
            c(m.positions[m.indices[t + 2]]);
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

struct Prop {
    const char* name;
    std::function<MeshData()> make;
};
const Prop kPropsWithFarVersions[] = {
    {"round tree", [] { return scenery::Tree(scenery::TreeKind::round, 5, 3); }},
    {"pine", [] { return scenery::Tree(scenery::TreeKind::pine, 7, 1); }},
    {"traffic cone", [] { return scenery::TrafficCone(); }},
};

// A far version stands in for its mesh at a distance: the same place and size, the same colours
// facing out, fewer triangles.
TEST(FarVersion, PropsHaveACheaperStandInOfTheSameShape) {
    for (const Prop& prop : kPropsWithFarVersions) {
        SCOPED_TRACE(prop.name);
        const MeshData near = prop.make();
        ASSERT_TRUE(near.farVersion);
        const MeshData& far = *near.farVersion;
        EXPECT_LT(far.triangleCount(), near.triangleCount());
        EXPECT_EQ(far.positions.size(), far.normals.size());
        EXPECT_EQ(far.positions.size(), far.colors.size());
        EXPECT_GT(signedVolume(far), 0.0) << "faces point outwards";
        // Shapes may differ within limits relative to the full mesh: a volume of 10 allows 7 to
        // 13, and the bounds are held to fractions of their diagonal.
        EXPECT_NEAR(signedVolume(far), signedVolume(near), 0.3 * signedVolume(near));
        const Bounds a = BoundsOf(near), b = BoundsOf(far);
        EXPECT_LT(glm::length(a.center() - b.center()), 0.1f * glm::length(a.size()));
        EXPECT_LT(glm::length(a.size() - b.size()), 0.15f * glm::length(a.size()));
        EXPECT_EQ(far.farVersion, nullptr);
    }
}

TEST(FarVersion, CombiningPartsCombinesTheirFarVersions) {
    const MeshData tree = scenery::Tree(scenery::TreeKind::pine, 7, 1);
    const MeshData box = shapes::Box({1, 1, 1});
    const MeshData both = Combine({{tree}, {box, glm::translate(glm::mat4(1.0f), {3, 0, 0})}});
    ASSERT_TRUE(both.farVersion);
    EXPECT_EQ(both.farVersion->triangleCount(), tree.farVersion->triangleCount() + box.triangleCount());
    EXPECT_FALSE(Combine({{box}, {box}}).farVersion) << "no part has one, so neither has the whole";
}

TEST(FarVersion, AMeshMakesItsFarVersionAndReplacingTheDataReplacesIt) {
    const MeshPtr mesh = MakeMesh(scenery::TrafficCone(), "cone");
    ASSERT_NE(mesh->farVersion(), nullptr);
    EXPECT_NE(mesh->farVersion()->id(), mesh->id());
    EXPECT_EQ(mesh->farVersion()->data().triangleCount(), mesh->data().farVersion->triangleCount());
    // The box brings no far version, so the cone's must go too, or the old shape would still stand
    // in for the new one.
    mesh->SetData(shapes::Box({1, 1, 1}));
    EXPECT_EQ(mesh->farVersion(), nullptr);
}

} // namespace
} // namespace engine
