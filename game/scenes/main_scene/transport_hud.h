#pragma once

namespace engine {
class Image;
class SceneObject;
class Text;
class World;
} // namespace engine

// The HUD of "MainScene": the chapter and level caption, the countdown, the health bar with its
// fill-power offer, pause, detach trailer and reset vehicle, the parking progress ring, and the
// on-screen driving and helicopter controls. Everything but the canvas sits in one group, hidden
// while the completion cinematic plays.
namespace transport_hud {

struct Hud {
    engine::SceneObject* canvas = nullptr; // the gameplay canvas; the dialogs are built under it
    engine::SceneObject* holder = nullptr; // everything the cinematic hides
    engine::Text* countdown = nullptr;
    engine::Text* caption = nullptr;
    engine::Image* health = nullptr;
    engine::Image* parkingProgress = nullptr;
    engine::SceneObject* fillPowerButton = nullptr;
    engine::SceneObject* vehicleControls = nullptr;
    engine::SceneObject* heliControls = nullptr;
    engine::SceneObject* pauseButton = nullptr;
    engine::SceneObject* detachButton = nullptr;
    engine::SceneObject* resetButton = nullptr;
};

Hud Build(engine::World& world);

// Once the dialogs exist: the pause and fill-power buttons open theirs.
void ConnectDialogs(const Hud& hud);

} // namespace transport_hud
