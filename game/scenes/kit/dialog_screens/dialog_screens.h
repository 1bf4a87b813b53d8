#pragma once

#include "game/scenes/kit/ui_kit.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

// Pieces shared by the in-game dialog screens, and the screens themselves (one builder per family of
// dialogs; in_game_dialogs::Build puts them together).
namespace in_game_dialogs::screens {

// A dialog's root (dimmed backdrop with a canvas group) and its centred panel.
struct Screen {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::RectTransform* panelRect() const;
};

// An inactive dialog whose panel starts at `startScale` (the dialog scales it in) and whose whole UI
// starts at `startAlpha` (for the dialogs that fade in).
Screen MakeScreen(engine::SceneObject& canvas, const std::string& name, glm::vec2 panelSize,
                  float startScale = 1.0f, float startAlpha = 1.0f);
// The coloured strip along the top of a panel; the title label goes on it.
engine::SceneObject* TitleStrip(engine::SceneObject* panel, glm::vec4 colour);
// Binds a button to `type`.Buttons(<its own name>) on the dialog's root.
engine::SceneObject* Bound(engine::SceneObject* button, engine::SceneObject* dialog, const char* type);
// A row of `count` buttons of one size, centred on y: the x of button `index`.
float RowX(int index, int count, float width, float gap = 24.0f);

// Each returns the dialog's root, named after the in_game_dialogs constants.
engine::SceneObject* BuildMissionComplete(engine::SceneObject& canvas);
engine::SceneObject* BuildParkingComplete(engine::SceneObject& canvas);
engine::SceneObject* BuildMissionFailed(engine::SceneObject& canvas, bool offersSkip);
engine::SceneObject* BuildTimeOver(engine::SceneObject& canvas);
engine::SceneObject* BuildDrowned(engine::SceneObject& canvas);
engine::SceneObject* BuildRepair(engine::SceneObject& canvas);
engine::SceneObject* BuildIncreaseHealth(engine::SceneObject& canvas);
engine::SceneObject* BuildPause(engine::SceneObject& canvas);
engine::SceneObject* BuildFuel(engine::SceneObject& canvas);
engine::SceneObject* BuildObjective(engine::SceneObject& canvas);
// The message dialog on its own canvas, with the introduction's captions and (transport) camera shots.
engine::SceneObject* BuildMessage(engine::SceneObject& hudCanvas, bool withIntroduction);

} // namespace in_game_dialogs::screens
