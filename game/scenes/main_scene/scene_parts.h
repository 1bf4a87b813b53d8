#pragma once

#include "engine/geometry/mesh_data.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

// Building blocks of the transport world: static solids, drawn pieces and ground patches.
namespace scene_parts {

// An object at a place on the ground, turned by `heading` degrees (0 faces +Z).
engine::SceneObject* Placed(engine::World& world, engine::SceneObject* parent, const std::string& name,
                            glm::vec3 position, float heading = 0.0f);
// A static box collider (scenery layer) on `object`, `size` big around `centre` in its own space.
void Solid(engine::SceneObject* object, glm::vec3 size, glm::vec3 centre);
// A trigger volume on `object`, `size` big around `centre` in its own space, that raycasts pass through.
void Trigger(engine::SceneObject* object, glm::vec3 size, glm::vec3 centre);
// A drawn mesh at a place; the mesh is shared under `meshName`.
engine::SceneObject* Piece(engine::World& world, engine::SceneObject* parent, const std::string& name,
                           const std::string& meshName, const std::function<engine::MeshData()>& make,
                           glm::vec3 position, float heading = 0.0f, engine::MaterialPtr material = nullptr);
// A flat paved rectangle lying just above the ground (drawing only; the ground carries the weight).
void Paving(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec2 min,
            glm::vec2 max, glm::vec4 colour, float height = 0.02f);

} // namespace scene_parts
