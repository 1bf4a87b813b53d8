#pragma once

namespace engine {
class World;
}

// The object that carries the ad facade and the eight ad components it drives. Made once, by the
// start-up scene: the facade keeps its object through every later load.
namespace ad_manager_object {

inline constexpr const char* kName = "AdManager";

// Builds it unless a facade already exists.
void BuildOnce(engine::World& world);

} // namespace ad_manager_object
