/*
 * Checks what FrameBuilder puts into a FramePlan for a small World: what is drawn or culled, how
 * objects merge into batches, what casts or looks up shadows, and which lights and cameras take
 * part. The fixture supplies the camera, helpers that add objects, and build(), which hands back
 * the plan's single view. A batch is a range of the plan's shared instance array, so the number of
 * batches gives the draw calls and their summed counts give the objects. Later builds in a test
 * reuse the same plan, so results are read before the next build.
 */
#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/progress_ring.h"
#include "engine/render/render_scene.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

// GoogleTest constructs a new fixture for each test, so objects, fog settings and builder switches
// changed by one test don't reach the next.
class FrameBuilderTest : public ::testing::Test {
  protected:
    // The distances in the tests are measured from this camera: it stands at z = -20, five units
    // up, and looks along +z about 7 degrees downwards. An object at z = 5 is therefore about 25
    // units ahead, and one at z = -40 is behind it.
    FrameBuilderTest() {
        camera = world.CreateObject("camera");
        camera->transform().setPosition({0, 5, -20});
        camera->transform().LookAt({0, 0, 20});
        camera->AddComponent<Camera>();
    }

    // Each call makes its own object, while mesh and material are shared pointers, so passing the
    // same ones again is what lets objects fall into one batch. The returned renderer lets a test
    // change flags or reach the transform before it builds.
    MeshRenderer* add(const MeshPtr& mesh, const MaterialPtr& material, glm::vec3 at) {
        SceneObject* o = world.CreateObject("thing");
        o->transform().setPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->Set(mesh, material);
        return r;
    }

    // The light points mostly down but leans to one side, so its direction is never parallel to
    // the up vector (0, 1, 0), from which no look rotation could be worked out. The position
    // matters for point and spot lights; the directional ones are told apart by their rotation.
    Light* addLight(LightType type, glm::vec3 at) {
        SceneObject* o = world.CreateObject("light");
        o->transform().setPosition(at);
        o->transform().setRotation(
            glm::quatLookAtLH(glm::normalize(glm::vec3(0.3f, -1, 0.2f)), glm::vec3(0, 1, 0)));
        auto* l = o->AddComponent<Light>();
        l->type = type;
        return l;
    }

    // Fits only scenes with the fixture's one camera. The result is a reference into plan, not a
    // copy: a second build() rewrites what the first reference shows.
    const ViewPlan& build() {
        builder.Build(world, {1280, 720}, plan);
        EXPECT_EQ(plan.viewCount, 1u);
        return plan.views[0];
    }

    // Counts objects rather than draw calls: two batches of 3 and 1 instances give 4, where the
    // vector's size gives 2.
    static std::uint32_t instancesIn(const std::vector<DrawBatch>& batches) {
        std::uint32_t n = 0;
        for (const DrawBatch& b : batches)
            n += b.count;
        return n;
    }

    World world;
    SceneObject* camera;
    FrameBuilder builder;
    FramePlan plan;
};

TEST_F(FrameBuilderTest, ThousandsOfObjectsWithFewMeshesDrawInOneCallPerMesh) {
    const MeshPtr meshes[] = {MakeMesh(shapes::Box({1, 1, 1})), MakeMesh(shapes::Cylinder(0.5f, 1)),
                              MakeMesh(shapes::Cone(0.5f, 1)), MakeMesh(shapes::Sphere(0.5f))};
    // Different colours are instance data, not a reason to split a batch.
    const MaterialPtr materials[] = {LitMaterial({1, 0, 0, 1}), LitMaterial({0, 1, 0, 1}),
                                     LitMaterial({0, 0, 1, 1})};
    // The indices mix 4 meshes with 3 materials, so all 12 pairs occur and neighbours in creation
    // order never share a mesh. Batches form only if the builder groups by mesh. The grid spans x
    // from -20 to 19 and z from 0 to 73.5, all of it ahead of the camera.
    for (int i = 0; i < 2000; ++i)
        add(meshes[i % 4], materials[i % 3], {float(i % 40) - 20.0f, 0, float(i / 40) * 1.5f});
    const ViewPlan& view = build();
    EXPECT_EQ(view.opaque.size(), 4u);
    EXPECT_EQ(instancesIn(view.opaque), 2000u);
    EXPECT_EQ(plan.stats.drawn, 2000u);
    // first and count select a batch's slots in plan.instances. The last column of an object's
    // model matrix holds its position with w = 1, so any other value there means a slot that was
    // counted but not filled.
    for (const DrawBatch& b : view.opaque)
        for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
            ASSERT_EQ(plan.instances[i].model[3].w, 1.0f); // every instance slot was written
    // Each instance keeps its own material's colour.
    std::vector<glm::vec4> colours;
    for (std::uint32_t i = 0; i < plan.instances.size(); ++i)
        colours.push_back(plan.instances[i].color);
    for (const MaterialPtr& m : materials)
        EXPECT_NE(std::find(colours.begin(), colours.end(), m->color), colours.end());
}

TEST_F(FrameBuilderTest, MaterialsThatDrawDifferentlySplitBatchesAndTransparentOnesGoBackToFront) {
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    add(box, LitMaterial(), {0, 0, 0});
    add(box, UnlitMaterial({1, 1, 1, 1}), {1, 0, 0});
    auto striped = StripedMaterial({1, 1, 1, 1}, TextureKind::stripes);
    // The near box is added before the far one, so keeping the order of creation would fail the
    // check below. From the camera they are about 25 and 50 units away.
    MeshRenderer* nearGlass = add(box, striped, {0, 0, 5});
    MeshRenderer* farGlass = add(box, striped, {0, 0, 30});
    const ViewPlan& view = build();
    EXPECT_EQ(view.opaque.size(), 2u) << "lit and unlit are separate draws";
    ASSERT_EQ(view.transparent.size(), 1u) << "adjacent equal transparent draws still merge";
    ASSERT_EQ(view.transparent[0].count, 2u);
    // Order inside a merged batch counts too: the batch's first slot is drawn first, so it has to
    // hold the box at z = 30 for blending to come out right.
    const DrawInstance& first = plan.instances[view.transparent[0].first];
    EXPECT_EQ(glm::vec3(first.model[3]), farGlass->transform().position()) << "the farthest first";
    (void)nearGlass;
}

TEST_F(FrameBuilderTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    add(box, LitMaterial(), {0, 0, 10});
    add(box, LitMaterial(), {0, 0, -40});                                         // behind the camera
    add(box, LitMaterial(), {500, 0, 10});                                        // far off to the side
    add(MakeMesh(shapes::Box({0.02f, 0.02f, 0.02f})), LitMaterial(), {0, 0, 30}); // under a pixel
    // An inactive object is left out before culling, so it adds to neither the drawn nor the
    // culled count. It would be in plain view if it were active, as the second build shows.
    MeshRenderer* hidden = add(box, LitMaterial(), {0, 1, 10});
    hidden->sceneObject().SetActive(false);
    const ViewPlan& view = build();
    EXPECT_EQ(instancesIn(view.opaque), 1u);
    // The three are the box behind the camera, the one far to the side and the tiny one; the
    // inactive box isn't among them.
    EXPECT_EQ(plan.stats.culled, 3u);
    hidden->sceneObject().SetActive(true);
    EXPECT_EQ(instancesIn(build().opaque), 2u);
}

TEST_F(FrameBuilderTest, MeshesSmallOnScreenDrawTheirFarVersion) {
    const MeshPtr tree = MakeMesh(scenery::Tree(scenery::TreeKind::round, 5, 1));
    // Without a far version the pointer would be null and the far count below would have nothing
    // to match, so the test stops here.
    ASSERT_NE(tree->farVersion(), nullptr);
    const MeshPtr box = MakeMesh(shapes::Box({4, 4, 4})); // no far version: always itself
    add(tree, LitMaterial(), {0, 0, 0});
    add(tree, LitMaterial(), {3, 0, 2});
    add(tree, LitMaterial(), {0, 0, 300}); // a few pixels across
    add(box, LitMaterial(), {0, 0, 300});
    const ViewPlan& view = build();
    std::uint32_t nearTrees = 0, farTrees = 0, boxes = 0;
    // Batches refer to meshes by plain pointer, so comparing addresses tells the full tree from
    // its far version. Both trees near z = 0 stay full, and only the one at z = 300 is replaced.
    for (const DrawBatch& b : view.opaque) {
        if (b.mesh == tree.get()) nearTrees += b.count;
        if (b.mesh == tree->farVersion()) farTrees += b.count;
        if (b.mesh == box.get()) boxes += b.count;
    }
    EXPECT_EQ(nearTrees, 2u);
    EXPECT_EQ(farTrees, 1u);
    EXPECT_EQ(boxes, 1u);

    // An orthographic view has no distance to judge by: the full mesh.
    camera->GetComponent<Camera>()->orthographic = true;
    for (const DrawBatch& b : build().opaque)
        EXPECT_NE(b.mesh, tree->farVersion());
}

TEST_F(FrameBuilderTest, WhatLiesOutsideTheShadowMapIsDrawnWithoutShadowLookups) {
    addLight(LightType::directional, {0, 10, 0});
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    add(box, LitMaterial(), {0, 0.5f, 5});
    add(box, LitMaterial(), {1, 0.5f, 6});
    add(box, LitMaterial(), {0, 0.5f, 300});                        // beyond the shadow distance
    add(box, LitMaterial(), {-2, 0.5f, 5})->receiveShadows = false; // near, but asks for none
    add(box, UnlitMaterial({1, 1, 1, 1}), {2, 0.5f, 5});            // unlit: no sun at all
    const ViewPlan& view = build();
    // Had the view no shadows at all, every batch would be unshadowed and the counts below would
    // say nothing about the single objects.
    ASSERT_TRUE(view.shadows);
    std::uint32_t shadowed = 0, unshadowed = 0;
    for (const DrawBatch& b : view.opaque)
        (b.shadowed ? shadowed : unshadowed) += b.count;
    // Two boxes are close, lit and willing to receive shadows. The other three each fail one
    // condition: distance, the receiveShadows flag, or a lit material.
    EXPECT_EQ(shadowed, 2u);
    EXPECT_EQ(unshadowed, 3u);
}

TEST_F(FrameBuilderTest, ThingsLostInTheFogAreNotDrawnUnlessTheyIgnoreFog) {
    // This refers to the settings kept with the world, so a change made between two builds takes
    // effect in the next one.
    RenderSettings& settings = RenderSceneOf(world).settings;
    settings.fogEnd = 100;
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    // About 80 units from the camera, so inside the fog's end at 100; the boxes at z = 300 are
    // about 320 away.
    add(box, LitMaterial(), {0, 0, 60});
    add(box, LitMaterial(), {0, 0, 300}); // far beyond the fog's end
    auto unfogged = UnlitMaterial({1, 1, 1, 1});
    unfogged->fog = false;
    add(box, unfogged, {0, 0, 300});
    // The near box and the one whose material ignores fog remain. With fog switched off below, the
    // lit box at z = 300 comes back as the third.
    EXPECT_EQ(instancesIn(build().opaque), 2u);
    settings.fog = false;
    EXPECT_EQ(instancesIn(build().opaque), 3u);
}

TEST_F(FrameBuilderTest, ScrollingATextureOffsetChangesTheInstanceNotTheBatches) {
    const MeshPtr bay = MakeMesh(shapes::BayMarking(3, 6));
    auto marking = StripedMaterial({1, 1, 0, 1});
    add(bay, marking, {0, 0, 5});
    add(bay, marking, {5, 0, 5});
    // Set once on the material both markings share, after they were added, so the builder has to
    // read the offset when it builds.
    marking->mainTextureOffset = {0.25f, 0};
    const ViewPlan& view = build();
    ASSERT_EQ(view.transparent.size(), 1u);
    // The offset lands in the first two components and the last two stay 1. Because it travels
    // with each instance, scrolling leaves the single batch whole.
    EXPECT_EQ(plan.instances[view.transparent[0].first].uvTransform, glm::vec4(0.25f, 0, 1, 1));
}

TEST_F(FrameBuilderTest, TheSunCastsShadowsByDayAndNightLampsShineOnlyAtNight) {
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    add(box, LitMaterial(), {0, 0, 5});
    add(box, UnlitMaterial({1, 1, 1, 1}), {2, 0, 5}); // glowing things cast no shadow
    add(box, LitMaterial(), {-2, 0, 5})->castShadows = false;
    Light* sun = addLight(LightType::directional, {0, 10, 0});
    Light* lamp = addLight(LightType::point, {0, 4, 8});
    lamp->nightOnly = true;
    Light* headlight = addLight(LightType::spot, {0, 1, 2});

    // All checks on day come before the second build, because both references lead into the same
    // plan.
    const ViewPlan& day = build();
    EXPECT_TRUE(plan.hasSun);
    EXPECT_TRUE(day.shadows);
    // Of three visible boxes only the first casts: the second has an unlit material and the third
    // has castShadows turned off.
    EXPECT_EQ(instancesIn(day.shadowCasters), 1u);
    ASSERT_EQ(day.pointLights.size(), 1u) << "the street lamp is off by day";
    // Point and spot lights share one list. A cosine of -1 would mean an angle of 180 degrees, a
    // full sphere, so anything greater is a real cone.
    EXPECT_GT(day.pointLights[0].cosOuter, -1.0f) << "the headlight is a cone";
    (void)headlight;

    // Night is nothing more than the absence of an active sun. With its object inactive the
    // nightOnly lamp joins the headlight, which makes two lights.
    sun->sceneObject().SetActive(false); // night falls
    const ViewPlan& night = build();
    EXPECT_FALSE(plan.hasSun);
    EXPECT_FALSE(night.shadows);
    EXPECT_EQ(night.pointLights.size(), 2u);
}

TEST_F(FrameBuilderTest, WithShadowsOffTheSunStillLightsButNothingCastsOrLooksUpAShadow) {
    add(MakeMesh(shapes::Box({1, 1, 1})), LitMaterial(), {0, 0, 5});
    addLight(LightType::directional, {0, 10, 0});
    // The switch belongs to the builder, not to the light, so plan.hasSun stays true while the
    // caster list and the shadow lookups go away together.
    builder.drawShadows = false;
    const ViewPlan& view = build();
    EXPECT_TRUE(plan.hasSun);
    EXPECT_FALSE(view.shadows);
    EXPECT_TRUE(view.shadowCasters.empty());
    ASSERT_EQ(view.opaque.size(), 1u);
    EXPECT_FALSE(view.opaque[0].shadowed);
}

TEST_F(FrameBuilderTest, LevelGroundCastsNoShadowButTiltedFlatThingsAndSolidsDo) {
    addLight(LightType::directional, {0, 10, 0});
    const MeshPtr ground = MakeMesh(shapes::Plane(50, 50));
    // A plane like the ground, so being flat isn't enough to be left out: what counts is whether
    // the object's rotation leaves it level.
    const MeshPtr sign = MakeMesh(shapes::Plane(2, 1));
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    add(ground, LitMaterial(), {0, 0, 10}); // level: under it is nothing
    add(ground, LitMaterial(), {0, 0, 10})->transform().setEulerAngles({0, 30, 0}); // turned, still level
    add(sign, LitMaterial(), {3, 1, 6})->transform().setEulerAngles({90, 0, 0});    // standing up
    add(sign, LitMaterial(), {-3, 1, 6})->transform().setEulerAngles({20, 0, 0});   // tilted
    add(box, LitMaterial(), {0, 0.5f, 5});

    const ViewPlan& view = build();
    ASSERT_TRUE(view.shadows);
    std::uint32_t grounds = 0, signs = 0, boxes = 0;
    // Casters are counted by mesh. Turning a plane 30 degrees about the vertical axis leaves it
    // level, so neither ground appears, while tilts of 90 and 20 degrees about x keep both signs.
    for (const DrawBatch& b : view.shadowCasters) {
        if (b.mesh == ground.get()) grounds += b.count;
        if (b.mesh == sign.get()) signs += b.count;
        if (b.mesh == box.get()) boxes += b.count;
    }
    EXPECT_EQ(grounds, 0u);
    EXPECT_EQ(signs, 2u);
    EXPECT_EQ(boxes, 1u);
}

TEST_F(FrameBuilderTest, CastersSmallOnScreenCastNoShadowAndFarOnesCastTheirFarVersion) {
    addLight(LightType::directional, {0, 10, 0});
    const MeshPtr tree = MakeMesh(scenery::Tree(scenery::TreeKind::round, 2, 1));
    ASSERT_NE(tree->farVersion(), nullptr);
    const MeshPtr pebble = MakeMesh(shapes::Box({0.1f, 0.1f, 0.1f}));
    add(tree, LitMaterial(), {0, 0, 0});
    add(tree, LitMaterial(), {0, 0, 60});    // under a dozen pixels across
    add(pebble, LitMaterial(), {1, 0, 0});   // a few pixels: it still draws, but casts nothing
    // The same mesh as the pebble above, but about 11 units from the camera instead of about 21,
    // so only size on screen separates the one that casts from the one that doesn't.
    add(pebble, LitMaterial(), {0, 0, -10}); // near the camera: casts
    const ViewPlan& view = build();
    ASSERT_TRUE(view.shadows);
    std::uint32_t nearTrees = 0, farTrees = 0, pebbles = 0;
    for (const DrawBatch& b : view.shadowCasters) {
        if (b.mesh == tree.get()) nearTrees += b.count;
        if (b.mesh == tree->farVersion()) farTrees += b.count;
        if (b.mesh == pebble.get()) pebbles += b.count;
    }
    EXPECT_EQ(nearTrees, 1u);
    EXPECT_EQ(farTrees, 1u);
    EXPECT_EQ(pebbles, 1u);
    // Leaving a caster out of the shadow pass must not remove it from the picture: all four
    // objects are still drawn, though only three cast.
    EXPECT_EQ(instancesIn(view.opaque), 4u);
}

TEST_F(FrameBuilderTest, CastersWhoseShadowFallsOutOfSightCastNone) {
    // The sun shines ahead, 45 degrees down: a shadow falls as far ahead as its caster is tall.
    addLight(LightType::directional, {0, 10, 0})
        ->transform()
        .setRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0, -1, 1)), glm::vec3(0, 1, 0)));
    add(MakeMesh(shapes::Plane(200, 200)), LitMaterial(), {0, 0, 0});
    const MeshPtr low = MakeMesh(shapes::Box({2, 2, 2})), tall = MakeMesh(shapes::Box({2, 40, 2}));
    add(low, LitMaterial(), {0, 1, 10});    // in sight
    // Its top is at height 2, so at 45 degrees the shadow moves only about 2 units ahead, to
    // around z = -22, still behind the camera at z = -20.
    add(low, LitMaterial(), {0, 1, -24});   // behind the camera, its shadow too
    add(low, LitMaterial(), {40, 1, 0});    // off to the side, its shadow too
    // Its top is at height 40, so the shadow reaches from z = -45 to about z = -5, some 15 units
    // in front of the camera. Testing the box alone against the view would lose this shadow.
    add(tall, LitMaterial(), {0, 20, -45}); // behind the camera, its shadow reaching into sight
    const ViewPlan& view = build();
    ASSERT_TRUE(view.shadows);
    std::uint32_t lows = 0, talls = 0;
    for (const DrawBatch& b : view.shadowCasters) {
        if (b.mesh == low.get()) lows += b.count;
        if (b.mesh == tall.get()) talls += b.count;
    }
    EXPECT_EQ(lows, 1u);
    EXPECT_EQ(talls, 1u);
}

TEST_F(FrameBuilderTest, DoubleSidedCastersAreBatchedApartFromSingleSidedOnes) {
    // The shadow pass draws only the sun-facing side of single-sided casters, both sides of the others.
    addLight(LightType::directional, {0, 10, 0});
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    // Only this flag differs from the other boxes' material; mesh and kind of shading are the
    // same, so the flag alone has to split the batch.
    MaterialPtr bothSides = LitMaterial();
    bothSides->doubleSided = true;
    for (int i = 0; i < 3; ++i)
        add(box, LitMaterial(), {float(i) * 2.0f, 0.5f, 5});
    add(box, bothSides, {-2, 0.5f, 5});

    const ViewPlan& view = build();
    ASSERT_EQ(view.shadowCasters.size(), 2u);
    // The batches may come in either order, so each is recognised by its own material: three
    // single-sided boxes in one, the double-sided box in the other.
    for (const DrawBatch& b : view.shadowCasters)
        EXPECT_EQ(b.count, b.material->doubleSided ? 1u : 3u);
}

TEST_F(FrameBuilderTest, OffScreenCamerasDrawFirstThenTheScreenByDepth) {
    SceneObject* overlay = world.CreateObject("overlay");
    auto* overlayCam = overlay->AddComponent<Camera>();
    overlayCam->depth = 3;
    overlayCam->clearFlags = CameraClear::depthOnly;
    SceneObject* map = world.CreateObject("map");
    auto* mapCam = map->AddComponent<Camera>();
    // The highest depth of the three cameras, so sorting by depth alone would draw the map last.
    // Its target texture puts it first, ready for the screen views that may show it.
    mapCam->depth = 9;
    mapCam->targetTexture = std::make_shared<RenderTexture>(128, 128);
    // Calls the builder directly because build() expects exactly one view.
    builder.Build(world, {1280, 720}, plan);
    ASSERT_EQ(plan.viewCount, 3u);
    EXPECT_EQ(plan.views[0].camera, mapCam);
    EXPECT_EQ(plan.views[1].camera, camera->GetComponent<Camera>());
    EXPECT_EQ(plan.views[2].camera, overlayCam);
    EXPECT_FALSE(plan.views[0].shadows) << "the off-screen view goes without shadows";
    // The viewport follows the 128 by 128 target texture, not the 1280 by 720 screen size given to
    // Build.
    EXPECT_EQ(plan.views[0].viewport, glm::ivec4(0, 0, 128, 128));
}

TEST_F(FrameBuilderTest, LinesParticlesAndRingsBecomeCameraFacingTriangles) {
    SceneObject* rope = world.CreateObject("rope");
    auto* line = rope->AddComponent<LineRenderer>();
    // Three points make two segments. Each is a quad of two triangles, so the rope takes 2 * 2 * 3
    // = 12 vertices.
    line->SetPositions({{0, 1, 5}, {2, 1, 5}, {4, 2, 6}});
    SceneObject* bay = world.CreateObject("bay");
    bay->transform().setPosition({0, 0, 10});
    auto* ring = bay->AddComponent<ProgressRing>();
    ring->fill = 0.5f;
    const ViewPlan& view = build();
    ASSERT_FALSE(view.dynamic.empty());
    std::uint32_t vertices = 0;
    for (const DynamicDraw& d : view.dynamic)
        vertices += d.vertexCount;
    // The draws together cover the vertex array exactly, with no vertex left over and none counted
    // twice.
    EXPECT_EQ(vertices, plan.dynamicVertices.size());
    // Two segments of two triangles each come first.
    const glm::vec3 toCamera = glm::normalize(camera->transform().position() - glm::vec3(1, 1, 5));
    // These three vertices are the first triangle of the first segment, whose middle is (1, 1, 5),
    // the point toCamera starts from.
    const glm::vec3 a = plan.dynamicVertices[0].position, b = plan.dynamicVertices[1].position,
                    c = plan.dynamicVertices[2].position;
    // The cross product gives the triangle's normal. Its sign depends on the winding, so only the
    // size of the dot product is checked: near 1 means the normal lies along the line to the
    // camera.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(glm::cross(b - a, c - a)), toCamera)), 1.0f, 0.05f)
        << "the ribbon faces the camera";
    // Takes off the rope's 12 vertices to leave the ring's. It has to be stored before the next
    // build replaces the array.
    const std::size_t halfRing = plan.dynamicVertices.size() - 12;
    ring->fill = 1.0f;
    build();
    EXPECT_GT(plan.dynamicVertices.size() - 12, halfRing) << "a fuller ring has more of its arc";
}

TEST_F(FrameBuilderTest, AParticleBurstRisesFallsAndFadesOut) {
    SceneObject* o = world.CreateObject("burst");
    o->transform().setPosition({0, 1, 0});
    auto* burst = o->AddComponent<ParticleSystem>();
    // Keeps the burst from starting by itself, so the explicit Play() below is the only one and
    // the count of 50 is exact.
    burst->playOnAwake = false;
    burst->burstCount = 50;
    burst->Play();
    ASSERT_EQ(burst->particles().size(), 50u);
    burst->Simulate(0.2f);
    float highest = 0;
    for (const auto& p : burst->particles())
        highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 1.5f) << "thrown upwards";
    // At most 40 steps of 0.1, or 4 seconds. The limit makes a burst that never ends fail the
    // check below instead of hanging the test.
    for (int i = 0; i < 40 && burst->isPlaying(); ++i)
        burst->Simulate(0.1f);
    EXPECT_FALSE(burst->isPlaying()) << "every piece fades within its lifetime";

    // The same seed gives the same burst; another seed another one.
    auto burstWith = [&](std::uint32_t seed) {
        // Each call uses a new object and sets the seed before Play(), so nothing but the seed can
        // make two bursts differ.
        auto* p = world.CreateObject("burst")->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->seed = seed;
        p->Play();
        return p->particles()[17].velocity;
    };
    EXPECT_EQ(burstWith(5), burstWith(5));
    EXPECT_NE(burstWith(5), burstWith(6));
}

TEST_F(FrameBuilderTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    const MeshPtr box = MakeMesh(shapes::Box({1, 1, 1}));
    const MaterialPtr shared = LitMaterial({1, 1, 1, 1});
    MeshRenderer* selected = add(box, shared, {0, 0, 5});
    MeshRenderer* other = add(box, shared, {2, 0, 5});
    selected->material().color = {0, 1, 0, 1};
    // Were white copied from the shared material again here, the green set above would be lost and
    // the colour would be (0.5, 1, 1, 1) instead of (0.5, 1, 0, 1).
    selected->material().color.r = 0.5f; // the same copy the second time
    EXPECT_EQ(shared->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(other->sharedMaterial, shared);
    EXPECT_EQ(selected->sharedMaterial->color, glm::vec4(0.5f, 1, 0, 1));
    EXPECT_EQ(build().opaque.size(), 1u) << "still one batch: only the colour differs";
}

} // namespace
} // namespace engine
