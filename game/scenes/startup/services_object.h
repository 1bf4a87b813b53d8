#pragma once

namespace engine {
class World;
}

// The object that carries the remote configuration's start-up and the analytics facade. Made once per
// run, by the start-up scene, and kept through every later load, so that a fetch still under way when
// the menu loads completes all the same.
namespace services_object {

inline constexpr const char* kName = "CloudServices";

// Builds it unless the world has it already.
void BuildOnce(engine::World& world);

} // namespace services_object
