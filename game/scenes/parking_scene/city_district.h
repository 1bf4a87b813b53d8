#pragma once

#include "game/scenes/parking_scene/parking_content.h"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The city of the city parking levels: a grid of streets round blocks of buildings and car parks,
// with street lamps and trees. Returns the district's root ("CityObjects").
namespace city_district {

engine::SceneObject* Build(engine::World& world, const parking_content::CityDistrict& district);

// The rectangle of block [column, row]: centre and size, kerb to kerb.
glm::vec2 BlockCentre(const parking_content::CityDistrict& district, glm::ivec2 block);

} // namespace city_district
