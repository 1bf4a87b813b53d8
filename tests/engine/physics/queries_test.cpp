/*
 * Checks ray casts, sphere casts and sphere overlaps against small scenes whose distances can be
 * worked out by hand. Filters for layers, triggers and range are tried one at a time on the same
 * scene, so each changed answer points to one filter. Except for the cart and the resting crate,
 * queries run without any frame before them, so they must see colliders that were only just
 * created.
 */
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

#include <memory>

using engine::RaycastHit;
using engine::SceneObject;

TEST_F(PhysicsTest, ARaycastFindsTheNearestColliderItIsAllowedToSee) {
    // Along the ray the order is Ignored, Fog, Near, Far, which differs from the order of
    // creation, so the answer has to come from distance.
    Box("Far", {0, 0, 20}, {4, 4, 1});
    SceneObject* near = Box("Near", {0, 0, 10}, {4, 4, 1});
    near->GetComponent<engine::BoxCollider>()->layer = engine::kLayerTraffic;
    Trigger("Fog", {0, 0, 5}, {4, 4, 1});
    SceneObject* ignored = Box("Ignored", {0, 0, 3}, {4, 4, 1});
    ignored->GetComponent<engine::BoxCollider>()->layer = engine::kLayerIgnoreRaycast;
    // The direction has length 2 on purpose. The distance must still come out in world units:
    // Near's front face is at 10 - 0.5 = 9.5, not 4.75.
    const glm::vec3 from{0, 0, 0}, ahead{0, 0, 2};

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(from, ahead, hit)) << "objects made this frame are seen before any step";
    EXPECT_EQ(hit.object()->name(), "Near");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The normal points back towards the start of the ray.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Triggers are skipped unless asked for; with them included, Fog at 4.5 comes before Near.
    ASSERT_TRUE(physics().Raycast(from, ahead, hit, engine::kUnlimitedDistance, engine::kDefaultRaycastLayers,
                                  engine::QueryTriggers::collide));
    EXPECT_EQ(hit.object()->name(), "Fog");
    ASSERT_TRUE(physics().Raycast(from, ahead, hit, 100,
                                  engine::kDefaultRaycastLayers & ~engine::LayerBit(engine::kLayerTraffic)));
    EXPECT_EQ(hit.object()->name(), "Far");
    // The full mask also takes in the layer that the default one leaves out, so the box at 2.5
    // wins.
    ASSERT_TRUE(physics().Raycast(from, ahead, hit, 100, engine::kAllLayers));
    EXPECT_EQ(hit.object()->name(), "Ignored");
    // Near begins at 9.5, just out of reach, and the two closer boxes are filtered out.
    EXPECT_FALSE(physics().Raycast(from, ahead, hit, 9.0f)) << "within 9 m there is nothing solid";
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(PhysicsTest, ARaycastNamesTheChildColliderOfACompoundBodyAndItsBody) {
    SceneObject* cart = world.CreateObject("Cart");
    cart->transform().setPosition({0, 0, 10});
    auto* rb = Body(cart);
    // Without gravity the cart stays where the rays expect it while the frames run.
    rb->useGravity = false;
    Box("Front", {0, 0, 12}, {2, 2, 1}, cart);
    Box("Rear", {0, 0, 8}, {2, 2, 1}, cart);
    // Spans x -3.5 to -2.5, clear of the other two boxes at -1 to 1, so a ray at x = -3 can meet
    // only this one.
    Box("LeftSide", {-3, 0, 10}, {1, 2, 2}, cart);
    RunSeconds(0.1f);

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object()->name(), "Rear");
    // The child has no Rigidbody itself; the hit reports the one on its parent.
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(physics().Raycast({-3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object()->name(), "LeftSide");
    ASSERT_TRUE(physics().Raycast({0, 0, 20}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.object()->name(), "Front");
}

TEST_F(PhysicsTest, RaycastsHitStaticTriangleMeshes) {
    auto ramp = std::make_shared<engine::MeshData>();
    // The ramp rises 5 over a length of 10, so its height is z / 2, which is 2.5 at z = 5.
    ramp->positions = {{-5, 0, 0}, {5, 0, 0}, {5, 5, 10}, {-5, 5, 10}};
    // This winding makes both triangles face up, along (0, 2, -1).
    ramp->indices = {0, 2, 1, 0, 3, 2};
    SceneObject* ground = world.CreateObject("Ramp");
    auto* mesh = ground->AddComponent<engine::MeshCollider>();
    mesh->mesh = ramp;
    RaycastHit hit;
    // The ray lands on the diagonal shared by the two triangles. They lie in one plane, so either
    // gives the same point and normal.
    ASSERT_TRUE(physics().Raycast({0, 10, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(glm::vec3(0, 2, -1))), 1.0f, 1e-3f);

    // A crate set down on the slope stays there.
    mesh->friction = 1.0f;
    // Turns the crate's up axis onto the ramp's normal, so that it lands flat on its face.
    const glm::quat tilt = glm::angleAxis(-std::atan(0.5f), glm::vec3(1, 0, 0));
    // Flat on the slope, the centre rests 0.5 / cos(26.6 degrees), about 0.56, above the surface.
    // Starting at 0.6 leaves a small drop and no overlap.
    SceneObject* crate = Box("Crate", {0, 2.5f + 0.6f, 5}, {1, 1, 1});
    crate->transform().setRotation(tilt);
    Body(crate);
    // A slope of 0.5 needs a friction coefficient of at least 0.5 to hold the crate.
    crate->GetComponent<engine::BoxCollider>()->friction = 1.0f;
    RunSeconds(3);
    EXPECT_NEAR(crate->transform().position().z, 5.0f, 0.05f);
    EXPECT_NEAR(crate->transform().position().y, 2.5f + 0.5f / std::cos(std::atan(0.5f)), 0.05f);
}

TEST_F(PhysicsTest, OverlapSphereListsCollidersInCreationOrderWithTheMaskApplied) {
    SceneObject* c = Box("C", {3, 0, 0}, {1, 1, 1});
    Box("A", {-3, 0, 0}, {1, 1, 1});
    SceneObject* trigger = Trigger("T", {0, 3, 0}, {1, 1, 1});
    SceneObject* far = Box("Far", {30, 0, 0}, {1, 1, 1});
    // The closest box of all is created last and is the only one with a body, so sorting by
    // distance or by kind of body would show up in the list.
    SceneObject* b = Box("B", {0, 0, 2}, {1, 1, 1});
    b->GetComponent<engine::BoxCollider>()->layer = engine::kLayerVehicle;
    Body(b)->useGravity = false;
    (void)c;
    (void)far;
    (void)trigger;

    auto names = [](const std::vector<engine::Collider*>& list) {
        std::vector<std::string> out;
        for (auto* col : list)
            out.push_back(col->sceneObject().name());
        return out;
    };
    // Unlike a ray cast, an overlap includes triggers by default. Far, at 30, lies outside the
    // radius.
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 5)), (std::vector<std::string>{"C", "A", "T", "B"}));
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 5, engine::LayerBit(engine::kLayerVehicle))),
              (std::vector<std::string>{"B"}));
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 5, engine::kAllLayers, engine::QueryTriggers::ignore)),
              (std::vector<std::string>{"C", "A", "B"}));
    // The nearest face, B's, is 1.5 away.
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
}

TEST_F(PhysicsTest, ASphereCastSweepsPastWhatARayWouldMiss) {
    // Spans x 0.55 to 1.05: a ray along x = 0 misses it, while a sphere of radius 1 touches it.
    Box("Post", {0.8f, 0, 10}, {0.5f, 4, 0.5f});
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    ASSERT_TRUE(physics().SphereCast({0, 0, 0}, {0, 0, 1}, 1.0f, hit, 50));
    EXPECT_EQ(hit.object()->name(), "Post");
    // The sphere touches the post's near edge when its centre has travelled about 8.9, well before
    // the post's centre at 10.
    EXPECT_LT(hit.distance, 10.0f);
}
