// A passenger walking to the limousine's door.
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "game/transport/Passanger_.h"
#include "tests/support/game_frame.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Walks a passenger towards a target in a small world of its own, without the main scene. SetUp
// builds the walker with its animator and the passenger component, adds a door and runs one frame.
// A test then places a target, says through is_destination whether it is the end of the way, and
// hands it over with RunAnimaiton; the frames that follow do the walking. The results are read
// from the walker's transform and the animator's "Walk" flag.
struct PassengerTest : ::testing::Test {
    engine::World world;
    engine::SceneObject* walker = nullptr;
    engine::SceneObject* door = nullptr;
    Passanger_* passenger = nullptr;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        walker = world.CreateObject("Passenger");
        walker->transform().setPosition({0, 0.5f, 0});
        // "Walk" has to be declared under this very name, as the tests read it back. The one state
        // needs no clip, since only the flag matters.
        auto controller = std::make_shared<engine::AnimatorController>("passenger");
        controller->AddBool("Walk").AddState("Idle", nullptr);
        animator = walker->AddComponent<engine::Animator>();
        animator->SetController(controller);
        passenger = walker->AddComponent<Passanger_>();
        door = world.CreateObject("Door");
        world.Frame(kFrame);
    }
    void Seconds(float s) {
        for (int i = 0, n = FramesIn(s); i < n; ++i)
            world.Frame(kFrame);
    }
    float ToDoor() const {
        return glm::distance(walker->transform().position(), door->transform().position());
    }
};

TEST_F(PassengerTest, WalksToTheDestinationAndStopsWithinReachOfIt) {
    EXPECT_FALSE(animator->GetBool("Walk"));
    door->transform().setPosition({0, 3.0f, 10});
    passenger->is_destination = true;
    passenger->RunAnimaiton(door, true);
    // No frame has run yet: the call itself clears the tag, moves the door from height 3 to 0.5
    // and starts the walk.
    EXPECT_EQ(passenger->source_stop_tag, "");
    EXPECT_FLOAT_EQ(door->transform().position().y, 0.5f) << "the target is brought to the walker's height";
    EXPECT_TRUE(animator->GetBool("Walk"));
    Seconds(1);
    EXPECT_NEAR(walker->transform().position().z, 1.2f, 0.05f) << "1.2 m a second";
    EXPECT_NEAR(glm::dot(walker->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f)
        << "facing the door";
    // From 10 m down to the reach of 2 m leaves 8 m, under 7 seconds at 1.2 m a second, so eleven
    // seconds in all are plenty.
    Seconds(10);
    EXPECT_NEAR(ToDoor(), 2.0f, 0.05f);
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_FALSE(passenger->allow_to_enter);
    const glm::vec3 stood = walker->transform().position();
    Seconds(2);
    EXPECT_EQ(walker->transform().position(), stood) << "it stands from then on";
}

TEST_F(PassengerTest, ADestinationTwoMetresAwayStopsAtOnceAndNoneAwayLeavesTheHeadingAlone) {
    // Exactly the stopping distance, so the limit itself must count as arrived and not one step is
    // taken.
    door->transform().setPosition({2.0f, 0.5f, 0});
    passenger->is_destination = true;
    passenger->RunAnimaiton(door, true);
    Seconds(0.1f);
    EXPECT_EQ(walker->transform().position(), glm::vec3(0, 0.5f, 0));
    EXPECT_FALSE(animator->GetBool("Walk"));

    engine::SceneObject* spot = world.CreateObject("Spot");
    // On the walker's own position the direction to the target has no length; normalising it would
    // give NaN and spoil the rotation.
    spot->transform().setPosition(walker->transform().position());
    const glm::quat heading = walker->transform().rotation();
    passenger->RunAnimaiton(spot, true);
    // Set after the call but before the next frame, so the walk is already under way as a stop on
    // the route.
    passenger->is_destination = false;
    Seconds(0.5f);
    const glm::quat now = walker->transform().rotation();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(std::isnan(now[i]));
    EXPECT_EQ(now, heading);
    EXPECT_TRUE(animator->GetBool("Walk")) << "a stop on the way: walking on the spot";
}

} // namespace
