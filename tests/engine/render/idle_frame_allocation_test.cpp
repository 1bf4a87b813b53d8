// Counts heap allocations made through operator new by this test program, to check that building
// the frame of an unchanged scene costs no allocation.
#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/progress_ring.h"
#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The scene mixes opaque and transparent boxes, a sun, a line and a ring, so the batching, shadow
// and dynamic vertex work all fall under the measured build.
TEST(FrameBuilderAllocation, AnUnchangedSceneBuildsItsFrameWithoutAllocating) {
    World world;
    SceneObject* cam = world.CreateObject("camera");
    cam->transform().setPosition({0, 5, -20});
    cam->AddComponent<Camera>();
    world.CreateObject("sun")->AddComponent<Light>();
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    const MaterialPtr material = LitMaterial();
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = world.CreateObject("box");
        o->transform().setPosition({float(i % 20), 0, float(i / 20)});
        // Odd boxes use the one lit material and even ones ask for a striped one each time, giving
        // 150 opaque and 150 transparent objects.
        o->AddComponent<MeshRenderer>()->Set(box, i % 2 ? material : StripedMaterial({1, 1, 1, 1}));
    }
    world.CreateObject("rope")->AddComponent<LineRenderer>()->SetPositions({{0, 1, 0}, {3, 1, 2}});
    world.CreateObject("ring")->AddComponent<ProgressRing>()->fill = 0.4f;

    FrameBuilder builder;
    FramePlan plan;
    // These builds let the containers inside builder and plan grow to the size the scene needs.
    // The measured build must use the same two objects, since new ones would have to allocate
    // again.
    builder.Build(world, {1280, 720}, plan);
    builder.Build(world, {1280, 720}, plan);
    EXPECT_EQ(test_support::AllocationsDuring([&] { builder.Build(world, {1280, 720}, plan); }), 0);

    // A counter stuck at 0 would pass the check above, so this creates 200 objects, which cannot
    // be done without the heap.
    EXPECT_GT(test_support::AllocationsDuring([&] {
                  for (int i = 0; i < 200; ++i)
                      world.CreateObject("more")->AddComponent<MeshRenderer>()->Set(box, material);
              }),
              0)
        << "the counter sees allocations at all";
}

} // namespace
} // namespace engine
