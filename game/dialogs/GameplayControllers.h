#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

// The dialogs' view of the two gameplay controllers, reached through their Instance. Every call does
// nothing (or answers "none") when the scene has no such controller, so the dialogs also work in a
// scene without one.
namespace TransportController {

bool Exists();
std::string TimerText(); // the countdown text as the player sees it now
void SetTime(int minutes, int seconds);
void NextMission();
// Full health: vehicleHealth 1 and the health bar full.
void RestoreHealth();
void DisableFillPowerMethod();
engine::SceneObject* DrownedDialog();
// Where the current mission's first car starts.
std::optional<glm::vec3> FirstCarSpawnPosition(int missionNumber);

} // namespace TransportController

namespace ParkingController {

bool Exists();
// Full health: vehicleHealth 1 and the health bar full.
void RestoreHealth();

} // namespace ParkingController
