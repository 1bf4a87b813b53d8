/*
 * Runs the screenshot command through a Console and checks that it is refused without a surface
 * and otherwise leaves a request with the world's RenderScene.
 */
#include "engine/console/console.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

#include <gtest/gtest.h>
#include <sstream>

namespace engine {
namespace {

TEST(ScreenshotCommand, AsksForTheNextFrameInAWindowRunAndRefusesWithoutOne) {
    World world;
    std::ostringstream out;
    Console console(world, out);
    EXPECT_EQ(console.Execute("screenshot shot.png", 1), Console::Outcome::error);
    EXPECT_NE(out.str().find("ERROR line 1: screenshot works only in a window run"), std::string::npos)
        << out.str();
    EXPECT_FALSE(RenderSceneOf(world).hasScreenshotRequests());

    // This flag alone makes the command acceptable, so the test needs no real window.
    RenderSceneOf(world).hasSurface = true;
    EXPECT_EQ(console.Execute("screenshot \"my shot.png\"", 2), Console::Outcome::ok);
    const auto requests = RenderSceneOf(world).TakeScreenshotRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The quotes hold a name with a space together and aren't part of it.
    EXPECT_EQ(requests[0], "my shot.png");
    EXPECT_EQ(console.Execute("screenshot", 3), Console::Outcome::error) << "a file name is needed";
}

} // namespace
} // namespace engine
