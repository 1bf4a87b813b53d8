/*
 * Gives the parking tests a world to run in, the calls to start a level and let time pass, and
 * short ways to look at the result. play() stores the choice of level and car in the game's static
 * state and then loads the scene, which reads it from there. Time advances only through the frames
 * a test asks for. Contacts are reported straight to the physics world, so no test has to steer a
 * car into a bay or a wall.
 */
#pragma once

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/NMain_Menu.h"
#include "game/parking/CarParking_Point_2.h"
#include "game/parking/Parking_GameManager.h"
#include "game/services/CloudInitialize.h"
#include "game/state/Game_Manager.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// "ParkingScene" built for real in a headless world at 30 frames a second, with a fresh preference
// store and a record of the scenes loaded behind the loading screen.
class ParkingSceneTest : public ::testing::Test {
  protected:
    engine::LogCapture log;
    // Declared before the world, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the store outlives the world.
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    std::vector<std::string> loaderLoads;

    ParkingSceneTest() {
        world.setPrefs(prefs.get());
        // Stands in for the loading screen and notes the scene's name. Loads made by
        // LoadSceneImmediately, as in play(), do not end up in this list.
        world.loadingScreen = [this](engine::World&, const std::string& scene) {
            loaderLoads.push_back(scene);
        };
        // These values are static and would otherwise carry over from the test before.
        Game_Manager::Instance()->Reset();
        NMain_Menu::PhoneMemorySize = 0;
        CloudInitialize::CompleteScreen.reset();
    }

    // Plays `level` of a set with `car`, up to the level's first frame.
    void play(ParkingMode set, int level, int car) {
        NMain_Menu::MyParkingMode = set;
        Game_Manager::Instance()->missionNumber = level;
        Game_Manager::Instance()->vehicle_number = car;
        // Discards what was reported before this level, so that events() returns only what the
        // load and later frames add.
        engine::Analytics::TakeRecent();
        world.time().timeScale = 1.0f; // as every dialog leaves it
        world.LoadSceneImmediately("ParkingScene");
        world.Frame(kFrame);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    void seconds(double s) { frames(FramesIn(s)); }

    Parking_GameManager& manager() const {
        Parking_GameManager* m = Parking_GameManager::Instance;
        // Throwing ends the test with a readable message where a null manager would crash it.
        if (!m) throw std::runtime_error("no Parking_GameManager in the scene");
        return *m;
    }
    engine::SceneObject* car() const { return manager().currentCar.get(); }
    engine::SceneObject* find(const std::string& name) const { return world.FindAnyByName(name); }

    // The bay of the level being played, and its trigger.
    CarParking_Point_2* bay() const {
        // The first live bay found wins; the result is null when no bay is live.
        CarParking_Point_2* found = nullptr;
        world.ForEachObject([&](engine::SceneObject& o) {
            if (auto* b = o.GetComponent<CarParking_Point_2>(); !found && b && b->isLive()) found = b;
        });
        return found;
    }
    // Prefers a collider on the object itself and searches its children only if there is none.
    static engine::Collider* colliderOf(engine::SceneObject* object) {
        if (auto* own = object->GetComponent<engine::Collider>()) return own;
        return object->GetComponentInChildren<engine::Collider>(true);
    }
    engine::Collider* carBody() const { return colliderOf(car()->FindChild("Body")); }

    // Reports the contact between car body and bay without moving the car, so its position stays
    // as it was.
    void driveIntoBay() {
        engine::PhysicsOf(world).SimulateTriggerEnter(*carBody(), *colliderOf(&bay()->sceneObject()));
    }
    void leaveBay() {
        engine::PhysicsOf(world).SimulateTriggerExit(*carBody(), *colliderOf(&bay()->sceneObject()));
    }
    void hit(engine::SceneObject* thing, float speed = 4.0f) {
        engine::PhysicsOf(world).SimulateCollision(*carBody(), *colliderOf(thing), speed);
    }

    bool press(engine::SceneObject* button) const {
        // Records a failure but does not stop, and the result is then false. A missing button
        // therefore fails the test even where a refused press is expected.
        if (!button) ADD_FAILURE() << "no such button";
        return button && button->GetComponent<engine::Button>()->Press();
    }
    static std::string textOf(engine::SceneObject* label) {
        return label ? label->GetComponent<engine::Text>()->text : std::string("<no label>");
    }
    static bool active(const engine::Ref<engine::SceneObject>& object) {
        // An object counts as active only if its parents are active too, and an empty reference
        // counts as inactive.
        return object && object->activeInHierarchy();
    }
    static std::vector<std::string> events() { return engine::Analytics::TakeRecent(); }
    int pref(const std::string& key) const { return prefs->GetInt(key); }
    float timeScale() const { return world.time().timeScale; }
};
