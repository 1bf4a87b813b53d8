#pragma once

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/menus/NMain_Menu.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The real "MainScene", built headless for a chosen mission and driven frame by frame at 30 frames a
// second, with what a player would see at hand.
class MainSceneTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = engine::Time::kGameFrame;

    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;

    MainSceneTest() { world.setPrefs(prefs.get()); }

    // Loads the scene for `mission` with truck `vehicle` and runs its first frame, in which the
    // controller activates the mission.
    void Load(int mission, int vehicle = 0) {
        Game_Manager& game = *Game_Manager::Instance();
        game.Reset();
        game.missionNumber = mission;
        game.vehicle_number = vehicle;
        game.gameMode = std::string(MissionNumbering::ModeOf(mission));
        NMain_Menu::ModeNumber = 0;
        engine::Analytics::TakeRecent();
        world.time().timeScale = 1.0f;
        world.LoadSceneImmediately("MainScene");
        ASSERT_EQ(world.activeSceneName(), "MainScene");
        world.Frame(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    // Frames until `s` seconds of real time have passed.
    void Seconds(double s) { Frames(int(s * 30.0 + 0.5)); }

    // Runs frames until a whole second of scaled time has just begun, so that a countdown started
    // now shows its first value for a full second.
    void AtStartOfSecond() {
        const long second = long(world.time().time);
        while (long(world.time().time) == second)
            world.Frame(kFrame);
    }

    // Past the objective message: it opens 0.1 s after the start and the player closes it.
    void StartPlaying() {
        Frames(4);
        ASSERT_NE(Message_Dialog::Instance, nullptr);
        Message_Dialog::Instance->ClosePanel();
        Frames(1);
    }

    NGame_Controller& Controller() { return *NGame_Controller::Instance; }
    NMission_Controller& Mission(int index) {
        return *Controller().missions[std::size_t(index)]->GetComponent<NMission_Controller>();
    }
    std::string Countdown() { return Controller().mission_time_text->text; }
    engine::SceneObject* Dialog(const char* name) { return world.FindAnyByName(name); }
    bool Shown(const char* dialog) {
        engine::SceneObject* o = Dialog(dialog);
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
