#pragma once

#include "engine/ads/ad_networks.h"
#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/menus/NMain_Menu.h"
#include "game/services/CloudInitialize.h"
#include "game/state/Game_Manager.h"
#include "tests/game/dialogs/dialog_test_scenes.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A world running one of the dialog test scenes at 30 frames a second, with a fresh preference
// store, the game state as a new mission finds it, and a record of every scene load.
class DialogTest : public ::testing::Test {
  protected:
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    std::vector<std::string> loaderLoads; // scenes loaded behind the loading screen
    std::vector<std::string> loads;       // every scene load, in order

    DialogTest() {
        dialog_tests::RegisterScenes();
        // The scenes the dialogs move on to, where the game being tested does not have them yet.
        for (const char* scene : {"garage_scene", "ParkingScene", "MainScene"})
            if (!engine::SceneCatalog::Find(scene))
                engine::SceneCatalog::Register(scene, [](engine::World&) {});
        world.setPrefs(prefs.get());
        world.loadingScreen = [this](engine::World&, const std::string& scene) {
            loaderLoads.push_back(scene);
        };
        world.onSceneLoaded.push_back([this](engine::World& w) { loads.push_back(w.activeSceneName()); });
        Game_Manager& game = *Game_Manager::Instance();
        game.Reset();
        game.missionNumber = 0;
        game.mission_no = 0;
        game.gameMode = "Sports";
        game.mission_reward = 0;
        NMain_Menu::PhoneMemorySize = 0;
        NMain_Menu::MyParkingMode = ParkingMode::city;
        CloudInitialize::CompleteScreen.reset();
        engine::Analytics::TakeRecent();
    }

    // The time scale outlives scene loads; the dialogs set it back before they leave, and each case
    // of a test starts the way they leave it.
    void load(const char* scene) {
        world.time().timeScale = 1.0f;
        world.LoadSceneImmediately(scene);
        loads.clear();
        world.Frame(kFrame);
    }
    void loadTransport() { load(dialog_tests::kTransportTestScene); }
    void loadParking() { load(dialog_tests::kParkingTestScene); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    // Frames until `s` seconds of real time have passed.
    void seconds(double s) { frames(FramesIn(s)); }
    // Every ad of the simulated networks is loaded (the rewarded one 7 s after start).
    void settleAds() { seconds(9); }
    std::optional<engine::FullScreenAdKind> adShowing() { return engine::AdNetworksOf(world).showing(); }

    engine::SceneObject* object(const std::string& name) const { return world.FindAnyByName(name); }
    // A dialog's object by its path below the dialog ("Panel/Title").
    engine::SceneObject* part(const char* dialog, const std::string& path) const {
        engine::SceneObject* root = object(dialog);
        return root ? root->FindChild(path) : nullptr;
    }
    template <class T>
    T* component(const char* dialog) const {
        engine::SceneObject* root = object(dialog);
        return root ? root->GetComponent<T>() : nullptr;
    }
    void open(const char* dialog) { object(dialog)->SetActive(true); }
    bool isOpen(const char* dialog) const { return object(dialog)->activeInHierarchy(); }

    // A player's tap: false when the button could not be pressed (inactive, not interactable).
    bool press(const char* dialog, const std::string& path) const {
        engine::SceneObject* button = part(dialog, path);
        if (!button) ADD_FAILURE() << "no button " << path << " in " << dialog;
        return button && button->GetComponent<engine::Button>()->Press();
    }
    std::string text(const char* dialog, const std::string& path) const {
        engine::SceneObject* label = part(dialog, path);
        return label ? label->GetComponent<engine::Text>()->text : "<no label " + path + ">";
    }
    float alpha(const char* dialog) const { return component<engine::CanvasGroup>(dialog)->alpha; }
    float timeScale() const { return world.time().timeScale; }
    int pref(const char* key) const { return prefs->GetInt(key); }
    bool hasPref(const char* key) const { return prefs->HasKey(key); }
    static std::vector<std::string> events() { return engine::Analytics::TakeRecent(); }
    static Game_Manager& game() { return *Game_Manager::Instance(); }
};
