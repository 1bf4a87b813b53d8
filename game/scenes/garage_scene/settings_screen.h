#pragma once

namespace engine {
class SceneObject;
}

// The control-scheme settings dialog (Settings_Dialog), for the menu and for the in-game pause dialog's
// "Settings" button: an inactive child of `canvas` named kSettingsDialog with the options "Steering",
// "Buttons" and "Accelerometer" and an "Ok" button. The menu's has a "LanguageButton" too, for the
// caller to bind to its language picker.
namespace settings_screen {

inline constexpr const char* kSettingsDialog = "SettingsDialog";

engine::SceneObject* Build(engine::SceneObject& canvas, bool languageButton = false);

} // namespace settings_screen
