#pragma once

#include "game/menus/DesktopSettings.h"

namespace engine {
class SceneObject;
}

// The desktop program's settings pages in the menu: their dialogs, rows and buttons, each page run by
// its DesktopSettings (game/menus/).
namespace desktop_settings {

// Adds the four pages to `canvas` (inactive) and their buttons to the settings dialog's panel.
void Build(engine::SceneObject& canvas, engine::SceneObject& settingsDialog);

} // namespace desktop_settings
