#pragma once

namespace engine {
class RoadGraph;
class SceneObject;
class World;
} // namespace engine

// The land of "MainScene": the ground, the road grid with its junctions and signals, the city blocks
// with their buildings, pavements, trees and lamps, and the road graph the traffic drives.
namespace main_city {

struct City {
    engine::SceneObject* root = nullptr;
    engine::RoadGraph* roads = nullptr;
};

City Build(engine::World& world);

} // namespace main_city
