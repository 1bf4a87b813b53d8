/*
 * Checks a camera's conversions between world and screen against pixel positions worked out by
 * hand, and then which camera counts as the main one. Each test places its cameras in a fresh
 * world, changes their fields and reads the results at once, with no frame run in between. Unless
 * a test sets a screen size, the numbers rest on a screen of 1280 by 720 with its centre at (640,
 * 360) and y growing upwards.
 */
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/render/camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    // The position is set before LookAt, because the direction to the target depends on where the
    // object stands.
    Camera* make(const char* name, glm::vec3 at, glm::vec3 target) {
        SceneObject* o = world.CreateObject(name);
        o->transform().setPosition(at);
        o->transform().LookAt(target);
        return o->AddComponent<Camera>();
    }
    World world;
};

TEST_F(CameraTest, ProjectionKeepsRightRightAndUpUpAndRoundTrips) {
    Camera* camera = make("cam", {0, 2, -10}, {0, 2, 0});
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->orthographic = ortho;
        const glm::vec3 centre = camera->WorldToScreenPoint({0, 2, 0});
        EXPECT_NEAR(centre.x, 640, 1e-3);
        EXPECT_NEAR(centre.y, 360, 1e-3);
        EXPECT_NEAR(centre.z, 10, 1e-4) << "z is the distance ahead";
        // +X is the camera's right and +Y its up: they must not come out mirrored.
        EXPECT_GT(camera->WorldToScreenPoint({1, 2, 0}).x, 640);
        EXPECT_GT(camera->WorldToScreenPoint({0, 3, 0}).y, 360);
        // Points off the axis at several depths: with the camera at z = -10 they lie 13, 30 and 1
        // ahead.
        for (glm::vec3 p : {glm::vec3(1.5f, -0.5f, 3), glm::vec3(-4, 5, 20), glm::vec3(0.2f, 2.1f, -9)}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            const glm::vec3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
            const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
            const glm::vec3 toPoint = p - ray.origin;
            // The cross product of two unit vectors has the sine of their angle as its length, so
            // it is near 0 when the ray runs along the line to the point.
            EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toPoint), ray.direction)), 0.0f, 1e-3f)
                << "the ray through a point's pixel passes through the point";
        }
    }
}

TEST_F(CameraTest, FieldOfViewAndOrthographicSizeSetHowMuchIsSeen) {
    Camera* camera = make("cam", {0, 0, -10}, {0, 0, 0});
    camera->fieldOfView = 90; // at 10 m the half height is 10 m
    // Half of 90 degrees is 45, whose tangent is 1, so a point 10 up at distance 10 lies on the
    // top edge, at 720.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 0}).y, 720, 1e-2);
    camera->orthographic = true;
    // The size is half the visible height, so 4 up is the top edge.
    camera->orthographicSize = 4;
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 0}).y, 720, 1e-2);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 50}).y, 720, 1e-2)
        << "distance does not shrink an orthographic view";
}

TEST_F(CameraTest, ScreenPointsFollowTheDisplayViewportAndTargetTexture) {
    Camera* camera = make("cam", {0, 0, -10}, {0, 0, 0});
    DisplayOf(world).SetScreenSize({800, 600});
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 400, 1e-3);
    // The right half of 800 runs from 400 to 800, so its middle is 600.
    camera->viewportRect = {0.5f, 0.0f, 0.5f, 1.0f}; // the right half
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 600, 1e-3);
    // The viewport still applies, now to the texture: the right half of 256 starts at 128, and its
    // middle is 192.
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(camera->targetSize(), glm::vec2(256, 128));
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 192, 1e-3);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheLiveScreenCameraDrawnLast) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera* low = make("low", {0, 0, 0}, {0, 0, 1});
    Camera* high = make("high", {0, 0, 0}, {0, 0, 1});
    high->depth = 5;
    Camera* map = make("map", {0, 50, 0}, {0, 0, 0});
    // The greatest depth here, so `map` would win if drawing into a texture did not rule it out.
    map->depth = 10;
    map->targetTexture = std::make_shared<RenderTexture>(128, 128);
    EXPECT_EQ(Camera::main(world), high) << "an off-screen camera is never the one the player sees";
    high->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), low) << "switching cameras is activating their objects";
    Camera* tagged = make("tagged", {0, 0, 0}, {0, 0, 1});
    tagged->sceneObject().setTag("MainCamera");
    // A depth below the others shows that the tag decides before depth does.
    tagged->depth = -3;
    EXPECT_EQ(Camera::main(world), tagged);
}

} // namespace
} // namespace engine
