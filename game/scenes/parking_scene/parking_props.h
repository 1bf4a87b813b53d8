#pragma once

#include "game/scenes/parking_scene/parking_content.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The pieces the parking levels are made of. Everything that costs health when hit carries the
// tag "Hurdle"; the bay is a trigger volume with its marking and progress ring.
namespace parking_props {

inline constexpr const char* kHurdleTag = "Hurdle";

// A point on the ground of a level, and a heading about the up axis, as placed in the world.
glm::vec3 Ground(glm::vec2 at, float height = 0.0f);
glm::quat Heading(float degrees);
void Place(engine::SceneObject* object, const parking_content::Pose2& pose);

engine::SceneObject* Cone(engine::World& world, engine::SceneObject* parent, glm::vec2 at);
// Cones along both sides of the lane's route.
void ConeLane(engine::World& world, engine::SceneObject* parent, const parking_content::ConeLane& lane);
// A striped concrete barrier from one point to the other.
engine::SceneObject* Barrier(engine::World& world, engine::SceneObject* parent,
                             const parking_content::Wall& wall);
engine::SceneObject* ParkedCar(engine::World& world, engine::SceneObject* parent,
                               const parking_content::ParkedCar& car);
void AllHurdles(engine::World& world, engine::SceneObject* parent, const parking_content::Hurdles& hurdles);
// A fence round a rectangle of `size` centred on the origin (a hurdle too).
void Perimeter(engine::World& world, engine::SceneObject* parent, glm::vec2 size);

// The bay: the parking trigger with its CarParking_Point_2, the painted outline and the ring.
engine::SceneObject* Bay(engine::World& world, engine::SceneObject* parent, const std::string& name,
                         const parking_content::Pose2& pose);

// Flat ground: a plane of `size` with a colour and an optional texture look ("grid" for lots).
engine::SceneObject* Ground(engine::World& world, engine::SceneObject* parent, const std::string& name,
                            glm::vec2 size, glm::vec4 colour, glm::vec2 centre = glm::vec2(0.0f),
                            float height = 0.0f);

} // namespace parking_props
