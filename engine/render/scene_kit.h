#pragma once

#include "engine/render/material.h"

#include <glm/glm.hpp>

namespace engine {

class World;
class SceneObject;
class Light;
class MeshRenderer;

// Ready-made lighting and sky pieces for scene builders, in the game's look.

// The daylight: a directional light shining along `direction` (the way the light travels), casting
// the soft shadows. Deactivating its object is night.
SceneObject* AddSun(World& world, glm::vec3 direction = {0.5f, -0.75f, 0.45f}, SceneObject* parent = nullptr);

// A street lamp standing at `base`, its arm pointing along `facing` (on the ground plane): the pole,
// a bulb that glows, and a light under the head that shines at night only.
SceneObject* AddStreetLamp(World& world, glm::vec3 base, glm::vec3 facing = {0, 0, 1},
                           SceneObject* parent = nullptr);

// Two headlights on a vehicle: spot lights at (+-halfWidth, height, front) in its own space, dipped a
// little, shining at night only. Returns the left one; the right one is its sibling.
Light* AddHeadlights(World& world, SceneObject& vehicle, float halfWidth, float height, float front);

// A cloud dome round the world (seen from inside) whose material scrolls with its texture offset.
MeshRenderer* AddCloudDome(World& world, float radius = 800.0f, SceneObject* parent = nullptr);

} // namespace engine
