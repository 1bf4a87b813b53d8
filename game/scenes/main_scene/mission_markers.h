#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

// What points the player at a car bay and the gates along the way: the HUD's indicator of the bay,
// barrier gates at the depot and the harbour that lift for cars, and a light-beam gate at the car
// terminal that goes out while something passes.
namespace mission_markers {

void BuildBayIndicator(engine::SceneObject* hudHolder);
engine::SceneObject* BuildGates(engine::World& world);

} // namespace mission_markers
