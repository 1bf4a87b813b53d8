#pragma once

namespace engine {
class SceneObject;
}

// The dialogs of the two gameplay scenes ("MainScene" and "ParkingScene"), built under a canvas.
// Each dialog is a child of the canvas with the name below, inactive until the game opens it; scene
// builders find them by these names (World::FindAnyByName) to fill the controllers' references.
//
// Exceptions, because the introduction of the first mission hides the gameplay HUD:
// - kMessage (with Message_Dialog) sits on a canvas of its own, "MessageCanvas", drawn above the HUD,
//   and stays active (its panel is what opens and closes). Its MainCanvas defaults to `canvas`; the
//   transport scene sets Message_Dialog.MainCam to its gameplay camera object.
// - The introduction's two camera shots are root objects "IntroShot1" and "IntroShot2" (transport
//   only), inactive; a scene may move them to frame its own world.
// Helpers that the dialogs use: the control settings (settings_screen::kSettingsDialog) that the pause
// dialog's "Settings" opens, "FreeCashDialog" (the fuel dialog's rewarded-video panel) and
// "FuelRefillAudio" (its sound, outside the dialog so that closing it does not cut the sound).
namespace in_game_dialogs {

inline constexpr const char* kMissionComplete = "MissionCompleteDialog"; // transport complete
inline constexpr const char* kParkingComplete = "ParkingCompleteDialog"; // parking complete
inline constexpr const char* kMissionFailed = "MissionFailedDialog";
inline constexpr const char* kTimeOver = "TimeOverDialog";
inline constexpr const char* kDrowned = "DrownedDialog";
inline constexpr const char* kRepair = "RepairDialog";
inline constexpr const char* kIncreaseHealth = "IncreaseHealthDialog";
inline constexpr const char* kPaused = "PauseDialog";
inline constexpr const char* kFuel = "FuelDialog";
inline constexpr const char* kObjective = "ObjectiveDialog";
inline constexpr const char* kMessage = "MessageDialog";

enum class Scene { transport, parking };

// Builds every dialog the scene uses under `canvas` (the parking scene has no time-over, drowned,
// fuel or objective dialog, and its complete dialog is the parking one).
void Build(engine::SceneObject& canvas, Scene scene);

} // namespace in_game_dialogs
