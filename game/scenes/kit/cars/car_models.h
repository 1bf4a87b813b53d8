#pragma once

#include "engine/geometry/vehicle_meshes.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class SceneObject;
class World;
struct VehicleTuning;
} // namespace engine

// The nine player cars of the parking mode and the garage, from a hatchback to a supercar: their
// names, paint and proportions (taken from their tuning in content/vehicles.json, so the model
// fits the collision boxes), the garage's statistics and the drawn models.
namespace car_models {

inline constexpr int kCarCount = 9;

// "cars/car1" .. "cars/car9" for car numbers 0 .. 8.
std::string TemplatePath(int car);
std::string TuningName(int car);
const char* DisplayName(int car);

// The tuning of a car, or null (with an error logged) when the vehicles file lacks it.
const engine::VehicleTuning* TuningOf(int car);

engine::vehicles::CarShape ShapeOf(int car);

// The garage's ratings, 0..1 across the nine cars, and the figures they stand for.
struct Stats {
    float topSpeed = 0;      // km/h
    float powerToWeight = 0; // kW per tonne
    float grip = 0;
    float speedRating = 0;
    float accelerationRating = 0;
    float handlingRating = 0;
};
Stats StatsOf(int car);

// The drawn car under `parent`: body, lights and four wheels at their rest places. Returns the
// model's root, named "Model".
engine::SceneObject* BuildModel(engine::World& world, engine::SceneObject* parent, int car);

} // namespace car_models
