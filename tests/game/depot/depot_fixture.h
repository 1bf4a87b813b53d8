#pragma once

#include "engine/analytics/analytics.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/scenes/depot_jobs/depot_content.h"
#include "game/state/Game_Manager.h"
#include "game/transport/Game_Handler.h"
#include "game/transport/Mission_Handler.h"

#include <gtest/gtest.h>
#include <memory>

// The real "DepotJobs" scene, built headless and driven at 30 frames a second.
class DepotTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;

    DepotTest() { world.setPrefs(prefs.get()); }

    // Loads the scene with `unlocked` stored as the highest unlocked job and runs its first frame.
    void Load(int unlocked = 0) {
        Game_Manager::Instance()->Reset();
        prefs->SetInt("LevelLocked", unlocked);
        engine::Analytics::TakeRecent();
        world.time().timeScale = 1.0f;
        world.LoadSceneImmediately("DepotJobs");
        ASSERT_EQ(world.activeSceneName(), "DepotJobs");
        world.Frame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    void Seconds(double s) { Frames(int(s * 30.0 + 0.5)); }

    Game_Handler& Handler() { return *world.FindFirst<Game_Handler>(); }
    Mission_Handler& Job() { return *Handler().Mission_Handler; }
    int JobNumber() { return Game_Manager::Instance()->mission_no; }
    engine::SceneObject* Followed() { return Handler().vehicleCam->target.get(); }
    bool Shown(const char* name) {
        engine::SceneObject* o = world.FindAnyByName(name);
        return o && o->activeInHierarchy();
    }

    static engine::Collider& ColliderOf(engine::SceneObject* object) {
        auto* c = object->GetComponentInChildren<engine::Collider>(true);
        EXPECT_NE(c, nullptr) << object->name() << " has no collider";
        return *c;
    }
    void Enter(engine::SceneObject* a, engine::SceneObject* b) {
        engine::PhysicsOf(world).SimulateTriggerEnter(ColliderOf(a), ColliderOf(b));
    }

    // Parks every car of the running carrier job: each one enters the bay and stays three seconds.
    void ParkEveryCar() {
        const std::size_t bays = Job().CarParking_Points.size();
        for (std::size_t i = 0; i < bays; ++i) {
            engine::SceneObject* car = Followed();
            ASSERT_NE(car, nullptr);
            Enter(car->FindChild("Body") ? car->FindChild("Body") : car, Handler().carParkingMarker.get());
            Seconds(3.1);
        }
    }
    // Delivers the running truck job's trailer: it stands in the drop-off bay for three seconds.
    void Deliver() {
        ASSERT_FALSE(Job().trailers.empty());
        engine::SceneObject* trailer = Job().trailers[0].get();
        Enter(trailer->FindChild("Body") ? trailer->FindChild("Body") : trailer,
              Handler().endParkingPoint.get());
        Seconds(3.2);
    }
    void Finish() {
        if (JobNumber() % 2 == 0)
            ParkEveryCar();
        else
            Deliver();
    }
};
