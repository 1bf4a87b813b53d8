#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The places off the city grid: the truck depot, the car terminal with its loading ramps, the
// heliport with the helicopter transporter, the harbour with the sea and its deep-water volume, the
// plaza, and the furniture of the four open lots.
namespace main_areas {

engine::SceneObject* Build(engine::World& world);

} // namespace main_areas
