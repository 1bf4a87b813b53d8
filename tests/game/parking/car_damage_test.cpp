/*
 * Checks what a knock against the course costs the player's car. The fixture starts a classic
 * level, the tests send hits from cones, a parked car or the pad, and then read the health, its
 * bar or the repair dialog. Health runs down from 1 by 0.3 a knock, and the dialog opens once
 * nothing is left.
 */
#include "game/ads/IAdManager.h"
#include "tests/game/parking/parking_fixture.h"

namespace {

class HurdleDamage : public ParkingSceneTest {
  protected:
    HurdleDamage() { play(ParkingMode::classic, 0, 0); }

    // The course's cones, each a hurdle of its own.
    engine::SceneObject* cone(std::size_t i) const {
        engine::SceneObject* lane =
            manager().currentLevel ? manager().currentLevel->FindChild("Hurdles/ConeLane") : nullptr;
        // Throws with the index, so a course with too few cones fails by name instead of handing a
        // null object to hit().
        if (!lane || i >= lane->childCount())
            throw std::runtime_error("the course has no cone " + std::to_string(i));
        return lane->child(i);
    }
    float bar() const { return manager().healthBar->fillAmount; }
};

TEST_F(HurdleDamage, EachKnockCostsThreeTenthsAndTheFourthOpensTheRepairDialog) {
    ASSERT_EQ(bar(), 1.0f);
    hit(cone(0));
    frames(1);
    hit(cone(1));
    frames(1);
    EXPECT_NEAR(manager().vehicleHealth, 0.4f, 1e-5f);
    EXPECT_NEAR(bar(), 0.4f, 1e-5f);
    hit(cone(2));
    frames(1);
    EXPECT_FALSE(active(manager().repairDialog)) << "0.1 left after three";
    hit(cone(3));
    frames(1);
    EXPECT_TRUE(active(manager().repairDialog));
    // Four knocks take 1.2 from 1, so health may end below zero.
    EXPECT_LE(manager().vehicleHealth, 0.0f);
}

TEST_F(HurdleDamage, ParkedCarsAndBarriersAreHurdlesTooButTheGroundIsNot) {
    hit(find("ParkedCar"));
    frames(1);
    EXPECT_NEAR(manager().vehicleHealth, 0.7f, 1e-5f);
    hit(manager().currentLevel->FindChild("Pad"));
    frames(1);
    EXPECT_NEAR(manager().vehicleHealth, 0.7f, 1e-5f) << "driving on the pad costs nothing";
}

TEST_F(HurdleDamage, OneHurdleMeetingBothBodyBoxesInOneStepIsOneKnock) {
    engine::SceneObject* body = car()->FindChild("Body");
    std::vector<engine::Collider*> boxes;
    for (const auto& c : body->components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) boxes.push_back(collider);
    ASSERT_GE(boxes.size(), 2u) << "the car's body is made of two boxes";
    // Both contacts come with no frame between them; counted separately they would leave 0.4.
    for (engine::Collider* box : boxes)
        engine::PhysicsOf(world).SimulateCollision(*box, *colliderOf(cone(0)), 5.0f);
    EXPECT_NEAR(manager().vehicleHealth, 0.7f, 1e-5f);
}

TEST_F(HurdleDamage, TheRepairDialogsRewardMendsTheCar) {
    for (std::size_t i = 0; i < 4; ++i) {
        hit(cone(i));
        frames(1);
    }
    ASSERT_TRUE(active(manager().repairDialog));
    // Raising the event directly stands for a finished video.
    IAdManager::OnRewardedAdCompleteEvent.Raise(); // the player watched the repair video
    EXPECT_FALSE(active(manager().repairDialog));
    EXPECT_EQ(manager().vehicleHealth, 1.0f);
    EXPECT_EQ(bar(), 1.0f);
    // Cone 4 is one the loop above has not knocked.
    hit(cone(4));
    frames(1);
    EXPECT_NEAR(manager().vehicleHealth, 0.7f, 1e-5f) << "the next knock counts from full again";
}

} // namespace
