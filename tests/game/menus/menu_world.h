#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menus/NMain_Menu.h"
#include "game/services/CloudInitialize.h"
#include "game/state/GameConfig.h"
#include "game/state/Game_Manager.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// A world running the real scenes at 30 frames a second on an in-memory preference store, with the
// class-wide state of earlier tests put back to what a fresh process has.
struct MenuWorld {
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;

    MenuWorld() {
        world.setPrefs(prefs.get());
        NMain_Menu::isLoad = false;
        NMain_Menu::ModeNumber = 0;
        NMain_Menu::MyParkingMode = ParkingMode::city;
        CloudInitialize::ModeUnlock.reset();
        Game_Manager& game = *Game_Manager::Instance();
        game.missionNumber = 0;
        game.gameMode = "Bike";
        game.vehicle_number = 0;
        game.moreAppsLink = GameConfig::Current().moreAppsLink;
    }

    void Load(const std::string& scene) {
        world.LoadSceneImmediately(scene);
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    void Seconds(double seconds) { Frames(FramesIn(seconds)); }

    engine::SceneObject* Find(const std::string& name) {
        engine::SceneObject* found = world.FindAnyByName(name);
        EXPECT_NE(found, nullptr) << "no object named " << name;
        return found;
    }
    engine::Button* ButtonNamed(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // A player's tap: true when the button took it.
    bool Press(const std::string& name) {
        engine::Button* button = ButtonNamed(name);
        return button && button->Press();
    }
    // A tap on the button at `path` below the object named `root`.
    bool PressChild(const std::string& root, const std::string& path) {
        engine::SceneObject* r = Find(root);
        engine::SceneObject* o = r ? r->FindChild(path) : nullptr;
        EXPECT_NE(o, nullptr) << "no " << path << " below " << root;
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
    bool Active(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    bool Interactable(const std::string& name) {
        engine::Button* button = ButtonNamed(name);
        return button && button->IsInteractable();
    }
    // The text shown on an object, or on its "Text" child (a button's caption).
    std::string TextOf(engine::SceneObject* o) {
        if (!o) return "(no object)";
        if (auto* t = o->GetComponent<engine::Text>()) return t->text;
        engine::SceneObject* caption = o->FindChild("Text");
        auto* t = caption ? caption->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    std::string TextOf(const std::string& name) { return TextOf(Find(name)); }
    NMain_Menu& Menu() { return *world.FindFirst<NMain_Menu>(); }
};
