/*
 * Creates one inactive placeholder dialog per name, taking the shared names first and then those
 * that depend on the scene.
 */
#include "game/scenes/dialogs/in_game_dialogs.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "game/scenes/ui_kit.h"

namespace in_game_dialogs {

// Plain panels until the dialogs' own screens are built.
void Build(engine::SceneObject& canvas, Scene scene) {
    std::vector<const char*> names = {kMissionFailed, kRepair, kIncreaseHealth, kPaused, kMessage};
    if (scene == Scene::transport) {
        names.insert(names.end(), {kMissionComplete, kTimeOver, kDrowned, kFuel, kObjective});
    } else {
        // Any scene value other than transport gets this single extra name, five shared dialogs
        // plus one.
        names.push_back(kParkingComplete);
    }
    for (const char* name : names) ui_kit::Dialog(&canvas, name, {720, 420})->SetActive(false);
}

} // namespace in_game_dialogs
