// Counts heap allocations made through operator new by this test program, to check that building
// the frame of an unchanged scene costs no allocation.
#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/progress_ring.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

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
        o->AddComponent<MeshRenderer>()->Set(box, i % 2 ? material : StripedMaterial({1, 1, 1, 1}));
    }
    world.CreateObject("rope")->AddComponent<LineRenderer>()->SetPositions({{0, 1, 0}, {3, 1, 2}});
    world.CreateObject("ring")->AddComponent<ProgressRing>()->fill = 0.4f;

    FrameBuilder builder;
    FramePlan plan;
    builder.Build(world, {1280, 720}, plan);
    builder.Build(world, {1280, 720}, plan);
    const long before = allocations.load();
    builder.Build(world, {1280, 720}, plan);
    EXPECT_EQ(allocations.load() - before, 0);

    const long beforeGrowth = allocations.load();
    for (int i = 0; i < 200; ++i)
        world.CreateObject("more")->AddComponent<MeshRenderer>()->Set(box, material);
    EXPECT_GT(allocations.load() - beforeGrowth, 0) << "the counter sees allocations at all";
}

} // namespace
} // namespace engine
