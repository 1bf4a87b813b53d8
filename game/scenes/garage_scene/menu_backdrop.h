#pragma once

namespace engine {
class World;
}

// The 3D view behind the menu: a showroom yard with a turntable at the origin, where the garage
// shows its cars, a truck and trailer parked at the back, trees and buildings around, under a day sky.
// The camera ("MenuCamera", tagged MainCamera) looks at the turntable.
namespace menu_backdrop {

inline constexpr const char* kCamera = "MenuCamera";

void Build(engine::World& world);

} // namespace menu_backdrop
