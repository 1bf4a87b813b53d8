// The city's moving scenery: the boat and the van on their routes, the helicopter over the heliport.
#include "tests/game/transport/main_scene_fixture.h"

namespace {

// Notes where the boat, the van and the helicopter are, runs one second of frames and checks how
// far each has moved.
TEST_F(MainSceneTest, TheBoatAndTheVanFollowTheirRoutesAndTheHelicopterHovers) {
    Load(0);
    engine::SceneObject* boat = world.FindAnyByName("Boat");
    engine::SceneObject* van = world.FindAnyByName("DeliveryVan");
    engine::SceneObject* heli = world.FindAnyByName("HoveringHelicopter");
    ASSERT_TRUE(boat && van && heli);
    const glm::vec3 boatAt = boat->transform().position(), vanAt = van->transform().position();
    const float heliY = heli->transform().position().y;
    const int second = FramesIn(1);
    Frames(second);
    // The distance depends on the number of frames, not on time: 60 frames would make 3 m for the
    // boat and 6 m for the van.
    EXPECT_NEAR(glm::distance(boat->transform().position(), boatAt), second * 0.05f, 0.01f)
        << "a fixed step a frame";
    EXPECT_NEAR(van->transform().position().x - vanAt.x, second * 0.1f, 0.01f) << "east along the plaza";
    EXPECT_GT(heli->transform().position().y, heliY) << "rising in its bob";
}

} // namespace
