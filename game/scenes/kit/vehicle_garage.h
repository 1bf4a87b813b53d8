#pragma once

namespace engine {
class SceneObject;
}

// The two garages' screens: the menu garage of "garage_scene" (an inactive child of the canvas named
// "VehicleSelection", carrying the VehicleSelection component) and the in-level garage of
// "ParkingScene" (named "VehicleSelectionGp", carrying VehicleSelectionGp).
namespace vehicle_garage {

inline constexpr const char* kMenuGarage = "VehicleSelection";
inline constexpr const char* kInLevelGarage = "VehicleSelectionGp";

void BuildMenuGarage(engine::SceneObject& canvas);
void BuildInLevelGarage(engine::SceneObject& canvas);

} // namespace vehicle_garage
