#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The rider of a driven motorbike: a body with jointed arms and legs whose hands hold the grips and
// whose feet stand on the pegs (the inverse-kinematics pass of its animator), leaning with the
// steering, and putting the left foot down when the bike is slow or backing.
namespace rider_rig {

// The rider on `bikeModel` (the bike's drawn model, in the bike's own space), with the grips and pegs it
// holds on to; `bike` is the vehicle, whose motorcycle physics tell speed and gear.
engine::SceneObject* Build(engine::World& world, engine::SceneObject* bike, engine::SceneObject* bikeModel,
                           glm::vec4 jacket);

} // namespace rider_rig
