#pragma once

#include "engine/traffic/traffic_signal.h"

#include <glm/glm.hpp>

namespace engine {
class RoadGraph;
class SceneObject;
class World;
} // namespace engine

// The traffic lights of a four-way crossing. The approaches take turns: each in turn shows a long
// green and then a short amber while the other three wait at red, so one cycle is the eight phases of
// a TrafficLightSystem. The lamps of every phase hang under its phase object, and the AI traffic's
// signal reads the phase shown, so what a player sees and what the traffic obeys are one thing.
namespace junction_lights {

// The way traffic drives into the crossing along `direction`: 0 towards +Z, 1 towards +X, 2 towards -Z,
// 3 towards -X.
int ApproachOf(glm::vec3 direction);
// What the lamps facing `approach` show in `phase` (0..7).
engine::SignalLight LightIn(int phase, int approach);

// The poles at the four corners of the crossing centred on `junction`, `corner` metres out on each
// axis, their phase ring starting at `firstPhase`, and the signal for the traffic (lanes are given it
// with the group ApproachOf their direction).
engine::TrafficSignal* Build(engine::World& world, engine::SceneObject* junction, float corner,
                             float poleHeight, int firstPhase);

// Gives every lane of `graph` that ends at `node` the signal, in the group of its approach.
void ControlLanes(engine::RoadGraph& graph, int node, engine::TrafficSignal* signal);

} // namespace junction_lights
