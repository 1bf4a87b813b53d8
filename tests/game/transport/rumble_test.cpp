// A hit that costs health shakes the player's pad, harder for a harder hit, unless rumble is off.
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/settings/settings.h"
#include "engine/ui/animator.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

// Settings and input are static state that outlives a test, so both are reset before and after;
// otherwise the rumble switched off below would carry over into later tests.
class Rumble : public MainSceneTest {
  protected:
    engine::SceneObject* body = nullptr;

    void SetUp() override {
        engine::Settings::Reset();
        engine::Input::Reset();
        Load(4);
        StartPlaying();
        body = Controller().selectedTruck->FindChild("Body");
        ASSERT_NE(body, nullptr);
    }
    void TearDown() override {
        engine::Settings::Reset();
        engine::Input::Reset();
    }
    // The tag doubles as the object's name. Obstacles stay in the world after their hit, so each
    // call in the test passes its own z.
    engine::SceneObject* Obstacle(const char* tag, float z) {
        engine::SceneObject* o = world.CreateObject(tag);
        o->setTag(tag);
        o->transform().setPosition({-100.0f, 0.0f, z});
        o->AddComponent<engine::CapsuleCollider>();
        o->AddComponent<engine::Animator>();
        Frames(1);
        return o;
    }
    // The reset wipes the previous rumble, so a strength of 0 means that this hit caused none.
    float HitAndFeel(engine::SceneObject* what, float speed) {
        engine::Input::Reset();
        Collide(body, what, speed);
        Frames(1);
        return engine::Input::lastRumble().strength;
    }
};

TEST_F(Rumble, AHitThatCostsHealthShakesThePadByItsSizeUnlessTurnedOff) {
    EXPECT_EQ(HitAndFeel(Obstacle("TrafficCar", 80), 0.5f), 0.0f) << "a touch that costs nothing";
    // Same speed as the harmless car touch above, so what was hit matters as well as how fast.
    const float man = HitAndFeel(Obstacle("Pedestrain", 60), 0.5f);
    const float car = HitAndFeel(Obstacle("TrafficCar", 90), 5.0f);
    EXPECT_GT(man, 0.3f);
    EXPECT_GT(car, man) << "a traffic car costs more than a man";
    // Still reads the car's rumble, as nothing has reset the input since.
    EXPECT_GT(engine::Input::lastRumble().seconds, 0.0f);

    engine::Settings::Change([](engine::PlayerSettings& s) { s.rumble = false; });
    EXPECT_EQ(HitAndFeel(Obstacle("TrafficCar", 100), 5.0f), 0.0f);
}

} // namespace
