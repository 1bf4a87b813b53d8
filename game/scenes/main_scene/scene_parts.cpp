/*
 * Creates the objects that static scenery is put together from. Placed makes a bare object at a
 * position and heading, Piece hangs a drawn model under one, and Paving works out a rectangle's
 * centre and mesh and passes them to Piece. Solid and Trigger add a box to an object that already
 * exists.
 */
#include "game/scenes/main_scene/scene_parts.h"

#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "game/scenes/kit/templates/looks.h"

#include <glm/gtc/quaternion.hpp>

namespace scene_parts {

engine::SceneObject* Placed(engine::World& world, engine::SceneObject* parent, const std::string& name,
                            glm::vec3 position, float heading) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    // glm takes radians, and a positive turn about +Y takes +Z towards +X, so a heading of 90
    // faces +X.
    o->transform().setPositionAndRotation(position,
                                          glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
    return o;
}

void Solid(engine::SceneObject* object, glm::vec3 size, glm::vec3 centre) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = centre;
    box->layer = engine::kLayerEnvironment;
}

void Trigger(engine::SceneObject* object, glm::vec3 size, glm::vec3 centre) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = centre;
    box->layer = engine::kLayerIgnoreRaycast;
}

engine::SceneObject* Piece(engine::World& world, engine::SceneObject* parent, const std::string& name,
                           const std::string& meshName, const std::function<engine::MeshData()>& make,
                           glm::vec3 position, float heading, engine::MaterialPtr material) {
    engine::SceneObject* o = Placed(world, parent, name, position, heading);
    // The mesh goes on a child named "Model", while the caller gets the parent, so a box added to
    // the result is measured in the placed object's space. A null material means the painted look.
    engine::SceneObject* drawn = looks::AddMesh(world, o, "Model", looks::Cached(meshName, make),
                                                material ? material : looks::Painted());
    (void)drawn;
    return o;
}

void Paving(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec2 min,
            glm::vec2 max, glm::vec4 colour, float height) {
    const glm::vec2 size = max - min;
    const glm::vec2 centre = (min + max) * 0.5f;
    // The key carries size and colour because the mesh is built from both. A patch from (0, 0) to
    // (12.5, 8) has its centre at (6.25, 4) and a key starting "paving/125x80/"; equal patches
    // elsewhere share that mesh.
    const std::string key = "paving/" + std::to_string(int(size.x * 10)) + "x" +
                            std::to_string(int(size.y * 10)) + "/" + std::to_string(int(colour.r * 255)) +
                            std::to_string(int(colour.g * 255)) + std::to_string(int(colour.b * 255));
    Piece(world, parent, name, key,
          [&] { return engine::shapes::Plane(size.x, size.y, colour, size / 8.0f); },
          {centre.x, height, centre.y});
}

} // namespace scene_parts
