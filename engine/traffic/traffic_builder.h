#pragma once

#include "engine/vehicles/vehicle_tuning.h"

#include <string>

namespace engine {

class World;
class SceneObject;

// An AI car: a rigid body (no gravity: it keeps to its lane's height) with one box collider on its
// root, which is tagged "TrafficCar", on the "Traffic" layer, and a TrafficCar component.
SceneObject* BuildTrafficCar(World& world, const TrafficCarTuning& tuning, const std::string& name = "");
// Someone walking: a rigid body with a capsule collider on its root (tagged `tag`, on the
// "Pedestrian" layer) and a Pedestrian component. Neither meets the static scenery.
SceneObject* BuildPedestrian(World& world, const PedestrianTuning& tuning, const std::string& tag,
                             const std::string& name = "");

} // namespace engine
