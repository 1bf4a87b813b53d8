#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

// The city mini-map. The map's picture comes from a camera high above the player that looks
// straight down, turned so that the player's heading points up the map; the HUD shows it, with the
// markers of the bay and the next checkpoint, while the map's canvas is on.

// Keeps its camera over the mini-map's centre (the player, or what holds the map).
class MapCameraRig : public engine::Component {
  public:
    float height = 150.0f; // metres above the player

    void OnLateUpdate() override;
};

// Shows the HUD's mini-map exactly while `mapCanvas` is shown (the city set, no garage over it).
class MiniMapVisibility : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> mapCanvas;

    void OnLateUpdate() override;
};
