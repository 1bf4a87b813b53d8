/*
 * Builds lights and scenery as scene objects: each function creates an object, places it, then
 * attaches and sets up its components. The lamp meshes and the glow material are made on first use
 * and shared by every lamp in the process, whichever world it is in. The cloud dome gets a new
 * mesh and material on each call.
 */
#include "engine/render/scene_kit.h"

#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Turns the +Z axis towards `direction`, which must not be zero because it is normalised. Within
// about 8 degrees of vertical the up hint switches to Z, since an up vector parallel to the view
// direction gives no usable rotation.
glm::quat facingAlong(glm::vec3 direction) {
    const glm::vec3 d = glm::normalize(direction);
    return glm::quatLookAtLH(d, std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
}

// Meshes every lamp shares, so that a street of lamps is one draw.
const MeshPtr& lampMesh() {
    static const MeshPtr mesh = MakeMesh(scenery::StreetLamp(), "street lamp");
    return mesh;
}
const MaterialPtr& glowMaterial() {
    // The lambda finishes the material before the constant is set, so every lamp sees the emission
    // already in place.
    static const MaterialPtr glow = [] {
        auto m = UnlitMaterial(palette::kHeadlight, "lamp glow");
        m->emission = glm::vec3(0.4f, 0.35f, 0.2f);
        return m;
    }();
    return glow;
}

} // namespace

SceneObject* AddSun(World& world, glm::vec3 direction, SceneObject* parent) {
    SceneObject* sun = world.CreateObject("Sun", parent);
    sun->transform().setRotation(facingAlong(direction));
    sun->AddComponent<Light>();
    return sun;
}

SceneObject* AddStreetLamp(World& world, glm::vec3 base, glm::vec3 facing, SceneObject* parent) {
    SceneObject* lamp = world.CreateObject("StreetLamp", parent);
    lamp->transform().setPosition(base);
    const glm::vec3 flat{facing.x, 0, facing.z};
    // Dropping the height keeps the pole upright. A facing that points straight up or down leaves
    // nothing to normalise, so the lamp then keeps the rotation it was created with.
    if (glm::length(flat) > 1e-4f) lamp->transform().setRotation(facingAlong(flat));
    lamp->AddComponent<MeshRenderer>()->Set(lampMesh(), LitMaterial());

    const glm::vec3 head = scenery::LampHeadOffset();
    SceneObject* bulb = world.CreateObject("Bulb", lamp);
    // The bulb is a child of the lamp, so this offset turns with the arm; it hangs 0.02 below the
    // head.
    bulb->transform().setLocalPosition(head - glm::vec3(0, 0.02f, 0));
    static const MeshPtr bulbMesh = MakeMesh(shapes::Box({0.34f, 0.05f, 0.5f}), "lamp bulb");
    auto* glow = bulb->AddComponent<MeshRenderer>();
    glow->Set(bulbMesh, glowMaterial());
    glow->castShadows = false;
    auto* light = bulb->AddComponent<Light>();
    light->type = LightType::point;
    light->color = {1.0f, 0.86f, 0.6f};
    light->intensity = 2.2f;
    light->range = 11.0f;
    light->nightOnly = true;
    return lamp;
}

Light* AddHeadlights(World& world, SceneObject& vehicle, float halfWidth, float height, float front) {
    Light* left = nullptr;
    for (float side : {-1.0f, 1.0f}) {
        SceneObject* beam = world.CreateObject(side < 0 ? "HeadlightLeft" : "HeadlightRight", &vehicle);
        beam->transform().setLocalPosition({side * halfWidth, height, front});
        // The beam drops 0.12 for each unit forward, about 7 degrees: from a height of 0.6 its
        // centre meets level ground 5 units ahead.
        beam->transform().setLocalRotation(facingAlong({0, -0.12f, 1}));
        auto* light = beam->AddComponent<Light>();
        light->type = LightType::spot;
        light->color = {1.0f, 0.95f, 0.82f};
        light->intensity = 2.5f;
        light->range = 28.0f;
        light->spotAngle = 55.0f;
        light->nightOnly = true;
        // The loop starts with side -1, so the first light made is the left one.
        if (!left) left = light;
    }
    return left;
}

MeshRenderer* AddCloudDome(World& world, float radius, SceneObject* parent) {
    SceneObject* dome = world.CreateObject("CloudDome", parent);
    auto clouds = UnlitMaterial(palette::kWhite, "clouds");
    clouds->mainTexture = TextureKind::clouds;
    clouds->mainTextureScale = {3.0f, 1.0f};
    clouds->blend = Blend::transparent;
    // The default dome radius of 800 lies beyond the default fog end of 400, so fog would hide the
    // clouds completely.
    clouds->fog = false;
    auto* renderer = dome->AddComponent<MeshRenderer>();
    // The material belongs to this dome alone, so scrolling its texture offset moves no other
    // dome's clouds.
    renderer->Set(MakeMesh(shapes::Dome(radius, 32, 6), "cloud dome"), clouds);
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    return renderer;
}

} // namespace engine
