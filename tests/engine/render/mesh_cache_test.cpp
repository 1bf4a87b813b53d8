/*
 * Checks the cache that shares built meshes by key, and the text keys made from numbers. Get()
 * runs the build function only when its key isn't held, so the tests count builds and compare
 * pointers to see what was kept. A byte budget decides when the mesh asked for longest ago is
 * dropped.
 */
#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/render/mesh_cache.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::MeshCache;
using engine::MeshData;

TEST(MeshCache, AKeyIsBuiltOnceAndTheSameMeshIsSharedAfterwards) {
    engine::World world;
    int builds = 0;
    auto box = [&] {
        ++builds;
        return engine::shapes::Box({1, 1, 1});
    };
    const engine::MeshPtr first = engine::MeshCacheOf(world).Get("box", box, "crate");
    const engine::MeshPtr again = engine::MeshCacheOf(world).Get("box", box);
    const engine::MeshPtr other = engine::MeshCacheOf(world).Get("other box", box);
    // Three requests but two keys: the second "box" is answered from the cache.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->name(), "crate");
    EXPECT_EQ(engine::MeshCacheOf(world).size(), 2u);
    EXPECT_EQ(engine::MeshCacheOf(world).bytes(), 2 * engine::BytesOf(first->data()));
}

TEST(MeshCache, OverItsBudgetTheMeshLeastRecentlyAskedForGoesFirst) {
    const MeshData box = engine::shapes::Box({1, 1, 1});
    const std::size_t each = engine::BytesOf(box);
    // Room for exactly two boxes, so the third key forces one out.
    MeshCache cache(2 * each);
    int builds = 0;
    auto build = [&] {
        ++builds;
        return box;
    };
    // A weak pointer doesn't keep the mesh alive, so it shows whether the cache still holds it.
    std::weak_ptr<engine::Mesh> a = cache.Get("a", build);
    const engine::MeshPtr b = cache.Get("b", build);
    cache.Get("a", build); // a is now the more recent
    cache.Get("c", build); // over budget: b goes
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_LE(cache.bytes(), 2 * each);
    EXPECT_FALSE(a.expired()) << "kept by the cache alone";
    EXPECT_EQ(builds, 3);
    // The cache holds a and c here, with c asked for last, so bringing b back pushes out a.
    EXPECT_NE(cache.Get("b", build), b)
        << "b was let go: a new one is built (the old lives on where it is used)";
    EXPECT_EQ(builds, 4);
    EXPECT_TRUE(a.expired()) << "a was the least recent when b came back";
}

TEST(MeshCache, AMeshLargerThanTheWholeBudgetIsStillKeptUntilTheNextOne) {
    MeshCache cache(1);
    const engine::MeshPtr big = cache.Get("big", [] { return engine::shapes::Box({1, 1, 1}); });
    // This function would give an empty mesh, so getting big back proves it wasn't run.
    EXPECT_EQ(cache.Get("big", [] { return MeshData{}; }), big);
    cache.Get("next", [] { return engine::shapes::Box({2, 2, 2}); });
    EXPECT_EQ(cache.size(), 1u);
}

} // namespace

namespace {

TEST(MeshKey, WritesEachValueExactlySoNearValuesNeverShareAKey) {
    EXPECT_EQ(engine::MeshKey("city block", {44, 10.5, -2}), "city block 44 10.5 -2");
    // 0.1f widened to double is about 0.1000000015, not 0.1, so the two keys differ.
    EXPECT_NE(engine::MeshKey("ground", {0.1f}), engine::MeshKey("ground", {0.1}));
    EXPECT_NE(engine::MeshKey("ground", {1.0f}), engine::MeshKey("ground", {std::nextafter(1.0f, 2.0f)}));
}

} // namespace
