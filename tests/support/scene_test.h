#pragma once

#include "engine/analytics/analytics.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <memory>

// A real scene of the game, built headless with a store of its own and driven frame by frame at the
// game's frame rate; the scene fixtures (MainScene, the depot) set the game up and load through it.
class SceneTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;

    SceneTest() { world.setPrefs(prefs.get()); }

    // Loads `scene` with time running and the analytics record emptied, and runs its first frame.
    void LoadScene(const char* scene) {
        engine::Analytics::TakeRecent();
        world.time().timeScale = 1.0f;
        world.LoadSceneImmediately(scene);
        ASSERT_EQ(world.activeSceneName(), scene);
        world.Frame(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    // Frames until `s` seconds of real time have passed.
    void Seconds(double s) { Frames(int(s * engine::Time::kGameFrameRate + 0.5)); }

    bool Shown(const char* name) {
        engine::SceneObject* o = world.FindAnyByName(name);
        return o && o->activeInHierarchy();
    }

    // The first collider on an object or below it, as the console's contact commands find it.
    static engine::Collider& ColliderOf(engine::SceneObject* object) {
        auto* c = object->GetComponentInChildren<engine::Collider>(true);
        EXPECT_NE(c, nullptr) << object->name() << " has no collider";
        return *c;
    }
    void Enter(engine::SceneObject* a, engine::SceneObject* b) {
        engine::PhysicsOf(world).SimulateTriggerEnter(ColliderOf(a), ColliderOf(b));
    }
    void Exit(engine::SceneObject* a, engine::SceneObject* b) {
        engine::PhysicsOf(world).SimulateTriggerExit(ColliderOf(a), ColliderOf(b));
    }
    void Collide(engine::SceneObject* a, engine::SceneObject* b, float speed) {
        engine::PhysicsOf(world).SimulateCollision(ColliderOf(a), ColliderOf(b), speed);
    }
};
