#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <imgui.h>

namespace engine {

class World;

// The mini-map while the world's mini-map is visible and has a player: a round map with the shown
// markers around the player's arrow, pinned to the rim when out of range. It sits in the rectangle of
// a UI image on the object of a live MiniMap view when the scene has one (so the scene's layout
// places it and dialogs cover it), else in the top-right corner. A live camera tagged
// "MiniMapCamera" that draws into a texture provides the map's picture; without one the map is a
// plain disc with range rings.
class MinimapHud {
  public:
    // The GPU texture a camera drew into, by its render texture's id (0: none yet).
    std::function<ImTextureID(std::uint64_t renderTextureId)> cameraTexture;

    // The map in the top-right corner of a `screen`-pixel window. Returns whether one was drawn.
    bool Draw(World& world, ImDrawList& list, glm::vec2 screen) const;
    // The map filling the circle inscribed in `min`..`max` (pixels, y down).
    bool DrawIn(World& world, ImDrawList& list, glm::vec2 min, glm::vec2 max) const;
};

} // namespace engine
