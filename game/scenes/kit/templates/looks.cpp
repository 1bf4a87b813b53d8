/*
 * Gives the scene's builders their shared meshes and materials, and small functions that hang a
 * drawn mesh, wheels, headlights or a sound on an object. Cached is the base for geometry: a mesh
 * is made once per name and handed out again after that. The Add functions each create a child
 * object and put their component on it, so the parent's own components are left alone.
 */
#include "game/scenes/kit/templates/looks.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicles/WheelVisual.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <mutex>

namespace looks {

engine::MeshPtr Cached(const std::string& name, const std::function<engine::MeshData()>& make) {
    static std::mutex guard;
    static std::map<std::string, engine::MeshPtr> meshes;
    // The lock is held while `make` runs, so `make` must not call Cached itself: the mutex isn't
    // recursive. For a name that already has a mesh, `make` isn't run at all, so the name has to
    // tell apart shapes that differ.
    std::lock_guard lock(guard);
    auto& slot = meshes[name];
    if (!slot) slot = engine::MakeMesh(make(), name);
    return slot;
}

engine::MaterialPtr Painted() {
    // One material for everything painted: changing it in one place changes every object that uses
    // it.
    static const engine::MaterialPtr material = engine::LitMaterial(glm::vec4(1.0f), "painted");
    return material;
}

engine::MaterialPtr Glowing(glm::vec4 colour) {
    auto m = engine::UnlitMaterial(colour, "glowing");
    // The emission leaves out alpha: orange (1, 0.5, 0, 1) glows with (0.8, 0.4, 0).
    m->emission = glm::vec3(colour) * 0.8f;
    return m;
}

glm::mat4 At(glm::vec3 position, float headingDegrees, glm::vec3 scale) {
    return Turned(position, {0.0f, headingDegrees, 0.0f}, scale);
}

glm::mat4 Turned(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    const glm::quat rotation = glm::quat(glm::radians(eulerDegrees));
    // Read from the right: scale, then turn, then move. With scale 2, heading 90 and position (0,
    // 0, 5), the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (0, 0, 3). The Euler
    // angles turn about X first, then Y, then Z.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

engine::SceneObject* AddMesh(engine::World& world, engine::SceneObject* parent, const std::string& name,
                             engine::MeshPtr mesh, engine::MaterialPtr material, glm::vec3 localPosition,
                             glm::quat localRotation) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->transform().setLocalPosition(localPosition);
    o->transform().setLocalRotation(localRotation);
    o->AddComponent<engine::MeshRenderer>()->Set(std::move(mesh), std::move(material));
    return o;
}

void AddWheels(engine::World& world, engine::SceneObject* parent,
               const std::vector<engine::WheelTuning>& wheels,
               const std::vector<engine::Ref<engine::WheelCollider>>& colliders,
               const std::string& meshName) {
    engine::SceneObject* holder = world.CreateObject("Wheels", parent);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const engine::WheelTuning& w = wheels[i];
        // Size is part of the name, so wheels of equal radius and width share a mesh and others
        // get their own.
        const std::string name = meshName + "/" + std::to_string(w.radius) + "x" + std::to_string(w.width);
        engine::MeshPtr mesh = Cached(name, [&] { return engine::shapes::Wheel(w.radius, w.width); });
        engine::SceneObject* wheel =
            AddMesh(world, holder, "Wheel" + std::to_string(i), mesh, Painted(), w.position);
        auto* visual = wheel->AddComponent<WheelVisual>();
        // Wheels and colliders are paired by index and must be in the same order. A wheel beyond
        // the end of the colliders gets none.
        if (i < colliders.size()) visual->wheel = colliders[i];
        // Wheels on the -X side get a half turn, so the same face of the mesh points outwards on
        // both sides. A wheel at x 0, as on a bike, isn't turned.
        visual->mirrored = w.position.x < 0.0f;
        if (visual->mirrored)
            wheel->transform().setLocalRotation(glm::angleAxis(3.14159265f, glm::vec3(0, 1, 0)));
    }
}

void AddHeadlights(engine::World& world, engine::SceneObject* vehicle, glm::vec3 front, float range) {
    engine::SceneObject* o = world.CreateObject("Headlights", vehicle);
    o->transform().setLocalPosition(front);
    // A positive turn about X tips +Z downwards. From 0.7 m up, the middle of the beam meets the
    // ground about 5 m ahead.
    o->transform().setLocalRotation(glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0))); // dipped
    auto* light = o->AddComponent<engine::Light>();
    light->type = engine::LightType::spot;
    light->color = {1.0f, 0.95f, 0.82f};
    light->intensity = 2.2f;
    light->range = range;
    light->spotAngle = 70.0f;
    light->shadows = false;
    light->nightOnly = true;
}

engine::AudioSource* AddSound(engine::World& world, engine::SceneObject* parent, const std::string& name,
                              const char* clip, bool loop, float volume) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = engine::ClipLibrary::Find(clip);
    source->loop = loop;
    source->volume = volume;
    // Returned so that the caller can set more, such as playOnAwake; nothing is started here.
    return source;
}

} // namespace looks
