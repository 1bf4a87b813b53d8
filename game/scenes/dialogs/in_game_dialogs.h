#pragma once

namespace engine {
class SceneObject;
}

// The dialogs of the two gameplay scenes ("MainScene" and "ParkingScene"), built under a canvas.
// Each dialog is a child of the canvas with the name below, inactive until the game opens it; scene
// builders find them by these names to fill the controllers' references.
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
