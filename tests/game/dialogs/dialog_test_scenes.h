#pragma once

// Two small scenes under test-only names that hold what a gameplay scene holds for its dialogs: the
// HUD canvas with every in-game dialog, the ad manager (it survives loads, so it is made once) and a
// camera. Used by the dialog tests and by the console scenarios' testbed.

#include "engine/core/catalog.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/scenes/startup/ad_manager_object.h"

namespace dialog_tests {

inline constexpr const char* kTransportTestScene = "DialogsTransportTest";
inline constexpr const char* kParkingTestScene = "DialogsParkingTest";

// The dialogs of a gameplay scene with a camera; no ad manager.
inline void BuildDialogsScene(engine::World& world, in_game_dialogs::Scene scene) {
    engine::SceneObject* camera = world.CreateObject("GameCamera");
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::SceneObject* canvas = ui_kit::Canvas(world, "Canvas");
    in_game_dialogs::Build(*canvas, scene);
    world.FindAnyByName(in_game_dialogs::kMessage)->GetComponent<Message_Dialog>()->MainCam = camera;
}

inline void RegisterScenes() {
    static const bool registered = [] {
        for (auto [name, scene] : {std::pair{kTransportTestScene, in_game_dialogs::Scene::transport},
                                   std::pair{kParkingTestScene, in_game_dialogs::Scene::parking}}) {
            engine::SceneCatalog::Register(name, [scene](engine::World& world) {
                ad_manager_object::BuildOnce(world);
                BuildDialogsScene(world, scene);
            });
        }
        return true;
    }();
    (void)registered;
}

} // namespace dialog_tests
