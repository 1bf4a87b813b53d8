#pragma once

#include "engine/core/ref.h"
#include "engine/geometry/mesh_data.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/vehicles/vehicle_tuning.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
class WheelCollider;
class World;
} // namespace engine

// Drawing helpers shared by the transport scene's templates and scenery: meshes built once and
// shared, the one vertex-coloured material, and drawn wheels that follow their wheel colliders.
namespace looks {

// A mesh made by `make` the first time `name` is asked for, shared afterwards.
engine::MeshPtr Cached(const std::string& name, const std::function<engine::MeshData()>& make);
// Lit, white: the vertex colours show as they are.
engine::MaterialPtr Painted();
engine::MaterialPtr Glowing(glm::vec4 colour); // lamps and markers: unlit, with emission

glm::mat4 At(glm::vec3 position, float headingDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f));
glm::mat4 Turned(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale = glm::vec3(1.0f));

// A drawn mesh on a new child of `parent`.
engine::SceneObject* AddMesh(engine::World& world, engine::SceneObject* parent, const std::string& name,
                             engine::MeshPtr mesh, engine::MaterialPtr material = Painted(),
                             glm::vec3 localPosition = glm::vec3(0.0f),
                             glm::quat localRotation = glm::quat(1, 0, 0, 0));

// Drawn wheels under `parent` for the wheels of a tuning, each following its collider while that is
// live (a parked trailer's disabled wheels stay where they were built).
void AddWheels(engine::World& world, engine::SceneObject* parent,
               const std::vector<engine::WheelTuning>& wheels,
               const std::vector<engine::Ref<engine::WheelCollider>>& colliders, const std::string& meshName);

// The vehicle's headlights, shining ahead from `front` (its own space) while there is no sun.
void AddHeadlights(engine::World& world, engine::SceneObject* vehicle, glm::vec3 front, float range = 30.0f);

// An audio source on a child of `parent` with a clip of the library.
engine::AudioSource* AddSound(engine::World& world, engine::SceneObject* parent, const std::string& name,
                              const char* clip, bool loop = false, float volume = 1.0f);

} // namespace looks
