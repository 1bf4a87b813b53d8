#pragma once

namespace engine {
class World;
}

// The city's life beyond the traffic: a boat that sails once up the coast, a delivery van that drives
// once along the plaza's far side (both on waypoint routes), and a helicopter hovering over the
// heliport with its rotors turning.
namespace moving_scenery {

void Build(engine::World& world);

} // namespace moving_scenery
