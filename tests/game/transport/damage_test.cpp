// Crashes cost health: pedestrians and traffic cars, the health bar, the fill-power offer and the
// repair dialog at zero.
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/traffic_builder.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

// Most tests report a collision between the vehicle's body and a tagged object at a chosen speed,
// then read the health and its bar from the controller; the driven ones let the physics make the
// contact. Health starts at 1; a pedestrian hit takes 0.2 and a traffic car hit 0.3.
class DamageTest : public MainSceneTest {
  protected:
    // The part of the vehicle that collisions are reported on. A test that loads another mission
    // must look it up again, since this one belongs to the truck SetUp found.
    engine::SceneObject* body = nullptr;

    void SetUp() override {
        Load(4);
        StartPlaying();
        body = Controller().selectedTruck->FindChild("Body");
        ASSERT_NE(body, nullptr);
    }

    engine::SceneObject* Someone(const char* tag) {
        engine::SceneObject* o = world.CreateObject(tag);
        o->setTag(tag);
        o->transform().setPosition({-100.0f, 0.0f, 60.0f});
        o->AddComponent<engine::CapsuleCollider>();
        o->AddComponent<engine::Animator>();
        Frames(1);
        return o;
    }
    engine::SceneObject* TrafficCar() {
        engine::SceneObject* o = world.CreateObject("TrafficCar");
        o->setTag("TrafficCar");
        o->transform().setPosition({-100.0f, 0.0f, 80.0f});
        o->AddComponent<engine::BoxCollider>();
        Frames(1);
        return o;
    }
    float Health() { return Controller().vehicleHealth; }
    float Bar() { return Controller().healthBar->fillAmount; }
    // The frame after the collision matters: it separates one hit from the next. Two collisions
    // reported within the same frame count as one, as OneCrashIsOneHitWhateverTheCollidersInvolved
    // shows.
    void Hit(engine::SceneObject* what, float speed) {
        Collide(body, what, speed);
        Frames(1);
    }
};

TEST_F(DamageTest, AManIsHitAtAnySpeed) {
    ASSERT_FLOAT_EQ(Health(), 1.0f);
    engine::SceneObject* man = Someone("Pedestrain");
    Hit(man, 0.5f);
    EXPECT_NEAR(Health(), 0.8f, 1e-5f);
    EXPECT_NEAR(Bar(), 0.8f, 1e-5f);
    EXPECT_TRUE(Controller().audioSource->isPlaying()) << "his voice";
    EXPECT_EQ(Controller().audioSource->clip, Controller().maleAudioClips[0]);
    EXPECT_FALSE(man->GetComponent<engine::Animator>()->enabled()) << "he stops walking";
    EXPECT_FALSE(man->GetComponent<engine::CapsuleCollider>()->enabled()) << "and no longer collides";
}

TEST_F(DamageTest, AWomanOnlyAboveTen) {
    engine::SceneObject* woman = Someone("FemalePedestrain");
    const glm::vec3 where = woman->transform().position();
    // Exactly 10 is still harmless, since the speed has to be above it; the same woman is then hit
    // at 12, which shows that the first touch left her able to be hit.
    Hit(woman, 10.0f);
    EXPECT_FLOAT_EQ(Health(), 1.0f);
    EXPECT_EQ(woman->transform().position(), where) << "touched at 10 she stays";
    Hit(woman, 12.0f);
    EXPECT_NEAR(Health(), 0.8f, 1e-5f);
    EXPECT_EQ(Controller().audioSource->clip, Controller().femaleAudioClips[0]);
    EXPECT_EQ(woman->transform().position(), glm::vec3(50000.0f)) << "out of the world";
}

TEST_F(DamageTest, TrafficHitsOfferFillPowerThenTheRepairDialog) {
    engine::SceneObject* car = TrafficCar();
    Hit(car, 1.0f);
    EXPECT_FLOAT_EQ(Health(), 1.0f) << "a touch at 1 costs nothing";
    // Each hit at 5 takes 0.3, so four of them lead from 1.0 through 0.7, 0.4 and 0.1 to -0.2. The
    // offer appears at 0.4, and the repair dialog when health falls below zero.
    Hit(car, 5.0f);
    EXPECT_NEAR(Health(), 0.7f, 1e-5f);
    EXPECT_FALSE(Controller().FillPowerButton->activeInHierarchy());
    Hit(car, 5.0f);
    EXPECT_NEAR(Health(), 0.4f, 1e-5f);
    EXPECT_NEAR(Bar(), 0.4f, 1e-5f);
    EXPECT_TRUE(Controller().FillPowerButton->activeInHierarchy()) << "offered on the second hit";
    Hit(car, 5.0f);
    EXPECT_NEAR(Health(), 0.1f, 1e-5f);
    EXPECT_FALSE(Shown(in_game_dialogs::kRepair));
    Hit(car, 5.0f);
    EXPECT_NEAR(Health(), -0.2f, 1e-5f) << "health is not clamped";
    EXPECT_TRUE(Shown(in_game_dialogs::kRepair)) << "the fourth damaging hit opens the repair dialog";
}

TEST_F(DamageTest, OneCrashIsOneHitWhateverTheCollidersInvolved) {
    engine::SceneObject* car = TrafficCar();
    // Two reports with no frame in between, as when two colliders touch in one crash. Counted
    // separately they would leave 0.4 instead of 0.7.
    Collide(body, car, 5.0f);
    Collide(body, car, 5.0f);
    Frames(1);
    EXPECT_NEAR(Health(), 0.7f, 1e-5f);
}

// Driven, not simulated: a traffic car standing ahead of the truck, which runs into it.
TEST_F(DamageTest, ANudgeCostsNothingAndACrashCostsOneHitBounceAndAll) {
    engine::SceneObject* truck = Controller().selectedTruck.get();
    auto* rb = truck->GetComponent<engine::Rigidbody>();
    const glm::vec3 ahead = truck->transform().forward();
    struct Row {
        float speed;
        float health;
    } rows[] = {{1.2f, 1.0f}, {8.0f, 0.7f}};
    // Both rows use the same truck, so health is set back to 1 and a new car is put in front of it
    // each time.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        Controller().vehicleHealth = 1.0f;
        engine::SceneObject* car = world.CreateObject("TrafficCar");
        car->setTag("TrafficCar");
        // Placed 8 ahead and turned the same way as the truck, so the 4.5 long side of its box
        // lies along the direction of travel.
        car->transform().setPositionAndRotation(truck->transform().position() + ahead * 8.0f,
                                                truck->transform().rotation());
        car->AddComponent<engine::BoxCollider>()->size = {2.0f, 1.6f, 4.5f};
        car->AddComponent<engine::Rigidbody>()->mass = 1200.0f;
        Frames(1);
        const glm::vec3 stood = car->transform().position();
        for (int f = 0; f < 90; ++f) { // the truck keeps driving on into it for 3 s
            // The speed is set again in each frame because the contact would slow the truck down.
            // The vertical part is kept as the physics left it, so gravity and the ground still
            // act.
            rb->setVelocity(ahead * row.speed + glm::vec3(0, rb->velocity().y, 0));
            Frames(1);
        }
        // Proves that the two did touch; without it the 1.2 row would also pass if the truck had
        // missed the car.
        EXPECT_GT(glm::distance(car->transform().position(), stood), 0.5f) << "the truck pushed it";
        EXPECT_NEAR(Health(), row.health, 1e-5f);
        world.Destroy(car);
        rb->setVelocity(glm::vec3(0.0f));
        // A second at rest with the car gone, so that no contact or movement carries over into the
        // next row.
        Frames(30);
    }
}

// Driven, not simulated: the truck creeps into a real pedestrian at walking pace, slower than any
// knock between cars. A man is hit at any speed, once however long the truck pushes on; a woman only
// above 10.
TEST_F(DamageTest, APedestrianTouchedAtWalkingPaceIsHitOnce) {
    engine::SceneObject* truck = Controller().selectedTruck.get();
    auto* rb = truck->GetComponent<engine::Rigidbody>();
    const glm::vec3 ahead = truck->transform().forward();
    struct Row {
        const char* kind;
        const char* tag;
        float health;
    } rows[] = {{"Male", "Pedestrain", 0.8f}, {"Female", "FemalePedestrain", 1.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        Controller().vehicleHealth = 1.0f;
        // The lookup by kind gives a null pointer if the catalog has no such pedestrian, so it is
        // checked before it is dereferenced below.
        const engine::PedestrianTuning* tuning = engine::VehicleCatalog::Current().pedestrian(row.kind);
        ASSERT_NE(tuning, nullptr);
        engine::SceneObject* person = engine::BuildPedestrian(world, *tuning, row.tag);
        person->transform().setPosition(truck->transform().position() + ahead * 6.0f + glm::vec3(0, 0.9f, 0));
        Frames(1);
        for (int f = 0; f < 90; ++f) { // 3 s at 1 m/s: into them and on
            rb->setVelocity(ahead * 1.0f + glm::vec3(0, rb->velocity().y, 0));
            Frames(1);
        }
        // For the man 0.8 means exactly one hit: a second one during the long push would leave
        // 0.6. The woman stays at 1.0, as the truck's speed of 1 is far below her limit of 10.
        EXPECT_NEAR(Health(), row.health, 1e-5f);
        world.Destroy(person);
        rb->setVelocity(glm::vec3(0.0f));
        Frames(30);
    }
}

TEST_F(DamageTest, OtherTagsCostNothing) {
    engine::SceneObject* post = world.CreateObject("Post");
    post->AddComponent<engine::BoxCollider>();
    Frames(1);
    // At 20, well above the speeds that cost health elsewhere in these tests, the untagged post
    // still does no damage: the tag decides, not the force.
    Hit(post, 20.0f);
    EXPECT_FLOAT_EQ(Health(), 1.0f);
}

TEST_F(DamageTest, EveryDrivenVehicleCountsDamage) {
    // Loads a second mission over the one from SetUp, so `body` has to be replaced by the new
    // vehicle's before it is hit.
    Load(19); // a motorbike
    StartPlaying();
    body = transport::NewestGroundVehicle(world)->FindChild("Body");
    engine::SceneObject* car = TrafficCar();
    Hit(car, 4.0f);
    EXPECT_NEAR(Health(), 0.7f, 1e-5f);
}

// Off the quay into the harbour: the deep water opens the drowned dialog.
TEST_F(MainSceneTest, TheHarbourIsDeepWater) {
    Load(5);
    StartPlaying();
    engine::SceneObject* car = transport::NewestGroundVehicle(world);
    // The contact with the water is reported directly on the car's body; the car is not actually
    // driven off the quay.
    Enter(car->FindChild("Body"), world.FindAnyByName("DeepWater"));
    EXPECT_TRUE(Shown(in_game_dialogs::kDrowned));
}

} // namespace
