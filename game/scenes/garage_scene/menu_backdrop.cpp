/*
 * Builds the 3D yard seen behind the menu and the light and camera that show it. Static pieces go
 * through one helper that makes an object with a mesh under a parent, so the scenery hangs from a
 * single Showroom object and the truck's parts from their own truck object. Positions are
 * therefore relative to the parent, and moving the truck carries its cab, trailer and wheels
 * along. The sun and camera stand outside the Showroom.
 */
#include "game/scenes/garage_scene/menu_backdrop.h"

#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

#include <glm/gtc/quaternion.hpp>

namespace menu_backdrop {
namespace {

using namespace engine;

// The mesh is taken by value and moved into MakeMesh, so callers can pass a freshly generated one
// without a copy. Yaw is in degrees about the vertical axis.
SceneObject* prop(World& world, SceneObject* parent, const char* name, MeshData mesh, glm::vec3 at,
                  float yaw = 0) {
    SceneObject* o = world.CreateObject(name, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalEulerAngles({0, yaw, 0});
    o->AddComponent<MeshRenderer>()->Set(MakeMesh(std::move(mesh), name), LitMaterial());
    return o;
}

void parkedTruck(World& world, SceneObject* yard) {
    SceneObject* truck = world.CreateObject("ParkedTruck", yard);
    truck->transform().setLocalPosition({7.5f, 0, 9.0f});
    truck->transform().setLocalEulerAngles({0, -140, 0});
    prop(world, truck, "Cab", vehicles::TruckCab(palette::kBlue), {0, 0, 0});
    const glm::vec3 pin = vehicles::TruckCouplingPoint();
    // The 4.5 is half of the 9.0 length, which puts the trailer's origin half a trailer behind the
    // coupling point. Change the two numbers together.
    prop(world, truck, "Trailer", vehicles::BoxTrailer(9.0f), {0, 0, pin.z - 4.5f});
    // Three axles with a wheel on either side make six wheels. Their height of 0.5 equals the
    // wheel radius, so they rest on the truck's ground level.
    const float wheelZ[] = {2.2f, -1.6f, -2.6f};
    for (float z : wheelZ)
        for (float x : {-1.05f, 1.05f})
            prop(world, truck, "Wheel", shapes::Wheel(0.5f, 0.35f), {x, 0.5f, z});
}

void surroundings(World& world, SceneObject* yard) {
    prop(world, yard, "Ground", shapes::Plane(160, 160, palette::kGrass), {0, 0, 0});
    // The flat surfaces are stacked with small height steps, ground at 0, yard at 0.01 and road at
    // 0.02, because surfaces at the same height would flicker through each other.
    prop(world, yard, "Yard", shapes::Plane(34, 26, palette::kAsphalt), {0, 0.01f, 6});
    prop(world, yard, "Road", scenery::RoadStraight(160), {-19, 0.02f, 0});
    prop(world, yard, "Turntable", shapes::Cylinder(3.2f, 0.16f, 40, palette::kConcrete), {0, 0, 0});
    prop(world, yard, "TurntableRim", shapes::Ring(3.2f, 3.45f, 40, palette::kAccent), {0, 0.17f, 0});
    const struct {
        glm::vec3 at;
        float height;
    } trees[] = {
        {{-9, 0, 14}, 6}, {{-12, 0, 6}, 7}, {{12, 0, 16}, 5.5f}, {{15, 0, 4}, 7.5f}, {{-6, 0, 20}, 6.5f}};
    // The seed varies the trees and also picks their kind: odd seeds give round ones and even
    // seeds pines, so the five trees alternate from round to round. It is raised after each tree
    // by the comma expression.
    std::uint32_t seed = 1;
    for (const auto& t : trees)
        prop(world, yard, "Tree",
             scenery::Tree(seed % 2 ? scenery::TreeKind::round : scenery::TreeKind::pine, t.height, seed),
             t.at),
            ++seed;
    prop(world, yard, "Workshop", scenery::Building({{16, 7, 8}, palette::kBrick}), {-2, 0, 24});
    prop(world, yard, "Office", scenery::Building({{10, 15, 10}, palette::kStone}), {14, 0, 30});
    for (float x : {-10.0f, -4.0f, 4.0f, 10.0f})
        prop(world, yard, "Lamp", scenery::StreetLamp(), {x, 0, 17});
}

} // namespace

void Build(World& world) {
    RenderSceneOf(world).settings.skybox = DaySkyMaterial();
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setRotation(
        glm::quatLookAtLH(glm::normalize(glm::vec3(-0.45f, -0.8f, 0.4f)), {0, 1, 0}));
    sun->AddComponent<Light>();

    SceneObject* yard = world.CreateObject("Showroom");
    surroundings(world, yard);
    parkedTruck(world, yard);

    SceneObject* camera = world.CreateObject(kCamera);
    camera->setTag("MainCamera");
    camera->transform().setPosition({0.6f, 2.6f, -8.5f});
    // Eye and target share x = 0.6, so the view runs straight along z. It drops 1.6 over a
    // distance of 10.5, a downward tilt of about 9 degrees.
    camera->transform().LookAt({0.6f, 1.0f, 2.0f}, {0, 1, 0});
    camera->AddComponent<Camera>()->fieldOfView = 50.0f;
}

} // namespace menu_backdrop
