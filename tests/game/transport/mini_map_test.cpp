/*
 * Checks what the mini-map draws and whom it follows, in the real scene. The first test builds
 * frame plans from the loaded world and counts mesh instances per camera view, so nothing has to
 * be rendered to know what a camera would draw. The second plays the ferry mission and compares
 * the map's centre, the map's player and the guidance arrow's distance while the ship is there,
 * then the centre again after it is destroyed. Both go through StartPlaying first, which closes
 * the objective message.
 */
#include "engine/minimap/minimap.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/guidance/GuidanceArrow.h"
#include "game/transport/PlayerVehicle.h"
#include "main_scene_fixture.h"

namespace {

// Adds up the instances of each batch rather than counting batches, since one batch can draw a
// mesh several times. A null mesh matches everything and gives the view's total.
std::uint32_t instancesOf(const engine::ViewPlan& view, const engine::Mesh* mesh) {
    std::uint32_t n = 0;
    for (const auto* batches : {&view.opaque, &view.transparent})
        for (const engine::DrawBatch& batch : *batches)
            if (!mesh || batch.mesh == mesh) n += batch.count;
    return n;
}

// Cameras are matched by address. Null means the camera has no view in this plan, which is normal
// for the mini-map on the frames it skips.
const engine::ViewPlan* viewOf(const engine::FramePlan& plan, const engine::Camera& camera) {
    for (std::size_t i = 0; i < plan.viewCount; ++i)
        if (plan.views[i].camera == &camera) return &plan.views[i];
    return nullptr;
}

} // namespace

using MiniMapPictureTest = MainSceneTest;

// The mini-map's camera sees the flat map model under the player and nothing of the world, the
// player's cameras never see the model, and the picture is redrawn every other frame.
TEST_F(MiniMapPictureTest, MapCameraDrawsOnlyTheModelBelowThePlayer) {
    Load(0);
    StartPlaying();
    Frames(3);
    engine::SceneObject* cameraObject = world.FindAnyByName("MiniMapCamera");
    engine::SceneObject* model = world.FindAnyByName("MapModel");
    ASSERT_TRUE(cameraObject && model);
    EXPECT_TRUE(cameraObject->CompareTag("MiniMapCamera"));
    const auto& camera = *cameraObject->GetComponent<engine::Camera>();
    ASSERT_TRUE(camera.targetTexture);
    const engine::Mesh* modelMesh = model->GetComponent<engine::MeshRenderer>()->mesh.get();

    const engine::Transform* player = engine::MiniMapOf(world).player();
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(cameraObject->transform().position().x, player->position().x, 0.01f);
    EXPECT_NEAR(cameraObject->transform().position().z, player->position().z, 0.01f);

    engine::FrameBuilder builder;
    engine::FramePlan plan;
    int drawnFrames = 0;
    for (int frame = 0; frame < 4; ++frame) {
        // The world does not advance inside this loop, so the map's every-other-frame rhythm has
        // to come from repeated builds with the same builder. A new builder for each pass would
        // lose any count it keeps.
        builder.Build(world, {1280, 720}, plan);
        for (std::size_t i = 0; i < plan.viewCount; ++i) {
            const engine::ViewPlan& view = plan.views[i];
            if (view.camera == &camera) continue;
            EXPECT_EQ(instancesOf(view, modelMesh), 0u) << "a screen camera draws the map model";
        }
        const engine::ViewPlan* map = viewOf(plan, camera);
        // A skipped frame is no failure here; the count after the loop, two out of four, catches a
        // map that is drawn too often or not at all.
        if (!map) continue;
        ++drawnFrames;
        EXPECT_EQ(instancesOf(*map, modelMesh), 1u);
        // One instance in total and one of the model together prove that nothing else is in view.
        EXPECT_EQ(instancesOf(*map, nullptr), 1u) << "the map camera sees more than the map model";
    }
    EXPECT_EQ(drawnFrames, 2);
}

// In the mission that loads the ferry, the mini-map is centred on the ship while the cars are put
// aboard, the guidance arrow still measures from what the player drives, and the map goes back to the
// driven car when the ship leaves with its load.
TEST_F(MiniMapPictureTest, TheFerryHoldsTheMapUntilItLeavesWhileGuidanceMeasuresFromThePlayer) {
    Load(5);
    StartPlaying();
    engine::SceneObject* ship = world.FindWithTag("Ship");
    ASSERT_NE(ship, nullptr);
    Frames(30);
    engine::MiniMapSystem& map = engine::MiniMapOf(world);
    engine::SceneObject* driven = transport::ControlledVehicle(Controller());
    ASSERT_NE(driven, nullptr);
    ASSERT_NE(driven, ship);
    EXPECT_EQ(map.centre(), &ship->transform()) << "the map is on the ferry";
    EXPECT_EQ(map.player(), &driven->transform()) << "the player is still the driven car";
    engine::SceneObject* cameraObject = world.FindAnyByName("MiniMapCamera");
    ASSERT_NE(cameraObject, nullptr);
    EXPECT_NEAR(cameraObject->transform().position().x, ship->transform().position().x, 0.01f);
    EXPECT_NEAR(cameraObject->transform().position().z, ship->transform().position().z, 0.01f);

    auto* arrow = world.FindFirst<GuidanceArrow>();
    ASSERT_TRUE(arrow && arrow->target());
    // Measured on the ground plane, with height left out: an offset of (3, 50, 4) counts as 5.
    const auto flatDistance = [&](const engine::SceneObject& from) {
        const glm::vec3 to = arrow->target()->transform().position() - from.transform().position();
        return glm::length(glm::vec2(to.x, to.z));
    };
    EXPECT_NEAR(arrow->distance(), flatDistance(*driven), 0.01f);
    // If ship and car were equally far from the target, the check above would pass even for an
    // arrow measuring from the ship.
    EXPECT_GT(std::abs(flatDistance(*ship) - flatDistance(*driven)), 1.0f) << "the test tells them apart";

    // Destroying the ship stands in for its departure, so the loading need not be played through.
    world.Destroy(ship);
    Frames(2);
    EXPECT_EQ(map.centre(), &driven->transform()) << "handed back to the driven car";
}
