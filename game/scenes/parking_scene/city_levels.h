#pragma once

#include "game/scenes/parking_scene/parking_content.h"

#include <vector>

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The ten city levels, placed in the scene and inactive until the controller activates the one
// being played. Each level object holds its checkpoint path on child 0, then its bay, its hurdles
// and a mark for the mini-map on its bay.
namespace city_levels {

inline constexpr const char* kCheckPointTag = "CheckPoint";

struct Built {
    std::vector<engine::SceneObject*> levels;
    std::vector<engine::SceneObject*> spawnPoints;
};

Built Build(engine::World& world, engine::SceneObject* parent,
            const std::vector<parking_content::CityLevel>& levels);

// The checkpoint marker the path follower moves from waypoint to waypoint: a trigger tagged
// "CheckPoint" with a glowing gate, inactive until a path starts.
engine::SceneObject* CheckPoint(engine::World& world, float roadWidth);

// The town's road graph for the traffic: a node on every crossing, a road between neighbours.
engine::SceneObject* Roads(engine::World& world, engine::SceneObject* parent,
                           const parking_content::CityDistrict& district);

} // namespace city_levels
