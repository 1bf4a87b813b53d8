#pragma once

namespace engine {

// Whether the developer's on-screen tools are drawn (the hangar's "Start Cinematic" and "Orbit"
// buttons): off in the player's game, on with the program's --developer option. What they do stays
// reachable from the console either way.
bool DeveloperToolsShown();
void ShowDeveloperTools(bool shown);

} // namespace engine
