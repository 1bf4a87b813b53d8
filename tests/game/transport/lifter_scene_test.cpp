// The double-decker's rear lifter in the real scene: a vehicle that stops on it rides the platform
// down and back up to the deck, one that drives on is not held back, and the next vehicle gets the
// same ride.
#include "engine/ui/animator.h"
#include "game/transport/LifterDown.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

class DoubleDeckerLifter : public MainSceneTest {
  protected:
    static constexpr int kMission = 1; // two sports cars onto the double-decker at the terminal

    void SetUp() override {
        Load(kMission);
        StartPlaying();
        lifter = Mission(kMission).tempTrailer->FindChild("Lifter");
        ASSERT_NE(lifter, nullptr);
        plate = lifter->parent()->FindChild("LifterPlate");
        ASSERT_NE(plate, nullptr);
    }

    // Puts the car standing still on the platform, facing along the trailer, clear of the loading
    // ramp's top that reaches over the platform's rear edge.
    void StopOnThePlatform(engine::SceneObject* car) {
        const engine::Transform& trailer = lifter->parent()->transform();
        car->transform().setPositionAndRotation(plate->transform().position() + trailer.forward() * 0.4f +
                                                    glm::vec3(0, 0.1f, 0),
                                                trailer.rotation());
    }
    float Height(engine::SceneObject* o) { return o->transform().position().y; }

    engine::SceneObject* lifter = nullptr;
    engine::SceneObject* plate = nullptr;
};

TEST_F(DoubleDeckerLifter, LowersTheVehicleAndRaisesItBackToTheDeck) {
    engine::Ref<engine::SceneObject> car = transport::NewestGroundVehicle(world);
    const float deck = Height(plate);
    ASSERT_GT(deck, 1.2f) << "at rest the platform is the deck's last section";
    StopOnThePlatform(car.get());
    Seconds(0.2);
    ASSERT_EQ(car->parent(), lifter) << "the lifter holds the vehicle";
    EXPECT_TRUE(lifter->GetComponent<LifterDown>()->ani->GetBool("open"));

    const float carOnDeck = Height(car.get());
    Seconds(1.4);
    EXPECT_LT(Height(plate), deck - 0.4f) << "the platform is down";
    EXPECT_LT(Height(car.get()), carOnDeck - 0.2f) << "with the vehicle on it";
    EXPECT_EQ(car->parent(), lifter);

    Seconds(1.6);
    EXPECT_NEAR(Height(plate), deck, 0.02f) << "up again";
    EXPECT_NEAR(Height(car.get()), carOnDeck, 0.1f) << "the vehicle is back at the deck";

    // The platform is ready for the next vehicle once the first has driven off and the lifter has let
    // it go.
    car->transform().setPosition(car->transform().position() + glm::vec3(0, 0, 30));
    Seconds(5.5);
    EXPECT_FALSE(lifter->GetComponent<LifterDown>()->ani->GetBool("open"));
    StopOnThePlatform(car.get());
    Seconds(1.6);
    EXPECT_LT(Height(plate), deck - 0.4f) << "the second ride goes down as well";
}

} // namespace

namespace {

// A vehicle left standing on the platform after its ride is let go for good: it is back under its
// former parent and is not picked up again while it stays there.
TEST_F(DoubleDeckerLifter, LetsGoOfAVehicleLeftStandingOnIt) {
    engine::Ref<engine::SceneObject> car = transport::NewestGroundVehicle(world);
    engine::SceneObject* formerParent = car->parent();
    StopOnThePlatform(car.get());
    Seconds(0.2);
    ASSERT_EQ(car->parent(), lifter);
    for (double waited : {3.5, 6.0, 10.0}) {
        Seconds(waited == 3.5 ? 3.5 : 2.5);
        EXPECT_EQ(car->parent(), formerParent) << "held again after " << waited << " s";
    }
}

} // namespace
