#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

// What moves in the transport world without the player: clouds drifting over the sky, wind turbines
// on the outskirts, a turning sign on the plaza, the harbour's radar and its wind vanes.
namespace main_ambient {

engine::SceneObject* Build(engine::World& world);

} // namespace main_ambient
