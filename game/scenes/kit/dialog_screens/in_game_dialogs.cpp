/*
 * Assembles the in-game dialogs of one gameplay scene by calling the screen builders in turn on
 * the same canvas. The order of the calls sets the order of the canvas's children, and the pause
 * dialog is kept at hand so that the settings screen, built later, can be stored in it.
 */
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"

#include "engine/core/scene_object.h"
#include "game/dialogs/GamePaused_Dialog.h"
#include "game/scenes/garage_scene/settings_screen.h"
#include "game/scenes/kit/dialog_screens/dialog_screens.h"

namespace in_game_dialogs {

void Build(engine::SceneObject& canvas, Scene scene) {
    using namespace screens;
    const bool transport = scene == Scene::transport;
    if (transport)
        BuildMissionComplete(canvas);
    else
        BuildParkingComplete(canvas);
    BuildMissionFailed(canvas, !transport);
    if (transport) {
        BuildTimeOver(canvas);
        BuildDrowned(canvas);
    }
    BuildRepair(canvas);
    BuildIncreaseHealth(canvas);
    engine::SceneObject* pause = BuildPause(canvas);
    if (transport) {
        BuildFuel(canvas);
        BuildObjective(canvas);
    }
    // The control settings open over the pause dialog, so they come after every other dialog.
    pause->GetComponent<GamePaused_Dialog>()->settingsDialog = settings_screen::Build(canvas);
    // Only the transport scene gets the introduction; this canvas also becomes the message
    // dialog's MainCanvas.
    BuildMessage(canvas, transport);
}

} // namespace in_game_dialogs
