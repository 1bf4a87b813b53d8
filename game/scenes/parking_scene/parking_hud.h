#pragma once

namespace engine {
class Image;
class SceneObject;
class Text;
class World;
} // namespace engine

// The HUD of "ParkingScene": the level caption, the health bar, the parking progress, pause and the
// garage, the on-screen driving controls and the city mini-map's hint; with every
// in-game dialog and the in-level garage under the same canvas.
namespace parking_hud {

struct Hud {
    engine::SceneObject* canvas = nullptr;
    engine::Text* caption = nullptr;
    engine::Image* health = nullptr;
    engine::Image* progress = nullptr;
    engine::SceneObject* mapCanvas = nullptr;
};

Hud Build(engine::World& world);

} // namespace parking_hud
