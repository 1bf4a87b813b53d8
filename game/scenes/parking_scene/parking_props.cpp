/*
 * Builds the solid pieces of a parking level from its content data: cones, barriers, parked cars,
 * fences, bays and ground. Public builders combine two private helpers, one that creates a drawn
 * object and one that adds a box collider, and use Ground, Heading and Place to turn [x, z] data
 * into transforms. AllHurdles runs the hurdle builders over a whole level. Cones have a rigidbody,
 * while the other pieces get a collider without one. Repeated materials and some meshes are shared
 * through function statics or the world's mesh cache, so changing a shared one affects all its
 * users.
 */
#include "game/scenes/parking_scene/parking_props.h"

#include "engine/core/world.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/progress_ring.h"
#include "game/parking/BayRing.h"
#include "game/parking/CarParking_Point_2.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace parking_props {
namespace {

namespace palette = engine::palette;

// The cone's mesh and its collider both take this height, which keeps them in step.
constexpr float kConeHeight = 0.75f;
constexpr float kConeMass = 4.0f;
constexpr float kBarrierHeight = 0.9f;
constexpr float kBarrierThickness = 0.6f;
constexpr float kFenceHeight = 1.3f;
// The trigger sits on the middle of the bay: a car is in the bay once its body covers the middle.
constexpr glm::vec3 kBayTriggerSize{1.0f, 1.2f, 1.6f};

// Created on the first call and then shared by the props that pass no material of their own, so it
// must not be altered for a single prop.
engine::MaterialPtr vertexColoured() {
    static const engine::MaterialPtr m = engine::LitMaterial(glm::vec4(1.0f), "props");
    return m;
}

engine::MeshPtr coneMesh() {
    static const engine::MeshPtr m = engine::MakeMesh(engine::scenery::TrafficCone(kConeHeight), "cone");
    return m;
}

engine::SceneObject* drawn(engine::World& world, engine::SceneObject* parent, const std::string& name,
                           const engine::MeshPtr& mesh,
                           const engine::MaterialPtr& material = vertexColoured()) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->AddComponent<engine::MeshRenderer>()->Set(mesh, material);
    return o;
}

// The centre is in the object's local space. Props with their origin on the ground pass half their
// height as y, while the barrier, whose origin is at mid-height, passes zero.
engine::BoxCollider* solid(engine::SceneObject* o, glm::vec3 size, glm::vec3 centre,
                           int layer = engine::kLayerDefault) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = centre;
    box->layer = layer;
    return box;
}

} // namespace

// The second coordinate of the data becomes z and the height goes in between: {3, -7} at height 0
// gives (3, 0, -7).
glm::vec3 Ground(glm::vec2 at, float height) { return {at.x, height, at.y}; }

// A positive angle about +Y turns +Z towards +X, which matches the heading convention of the level
// data.
glm::quat Heading(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The pose is set in the parent's space and the height is reset to 0, so it equals a world pose
// under a parent that has not been moved or turned.
void Place(engine::SceneObject* object, const parking_content::Pose2& pose) {
    object->transform().setLocalPosition(Ground(pose.at));
    object->transform().setLocalRotation(Heading(pose.heading));
}

engine::SceneObject* Cone(engine::World& world, engine::SceneObject* parent, glm::vec2 at) {
    engine::SceneObject* cone = drawn(world, parent, "Cone", coneMesh());
    cone->setTag(kHurdleTag);
    cone->transform().setLocalPosition(Ground(at));
    solid(cone, {0.42f, kConeHeight, 0.42f}, {0, kConeHeight * 0.5f, 0});
    // The rigidbody lets a car knock the cone over instead of being stopped as by a barrier.
    auto* body = cone->AddComponent<engine::Rigidbody>();
    body->mass = kConeMass;
    body->drag = 0.2f;
    body->angularDrag = 0.4f;
    return cone;
}

void ConeLane(engine::World& world, engine::SceneObject* parent, const parking_content::ConeLane& lane) {
    engine::SceneObject* holder = world.CreateObject("ConeLane", parent);
    for (glm::vec2 p : parking_content::LaneCones(lane))
        Cone(world, holder, p);
}

// A wall from (0, 0) to (3, 4) gets length 5, its middle at (1.5, 2) and a heading of about 37
// degrees. The box is made long in z because heading 0 faces +Z.
engine::SceneObject* Barrier(engine::World& world, engine::SceneObject* parent,
                             const parking_content::Wall& wall) {
    const glm::vec2 d = wall.to - wall.from;
    const float length = glm::length(d);
    const glm::vec2 mid = (wall.from + wall.to) * 0.5f;
    static const engine::MaterialPtr stripes = [] {
        auto m = engine::LitMaterial(glm::vec4(1.0f), "barrier stripes");
        m->mainTexture = engine::TextureKind::stripes;
        return m;
    }();
    // The mesh is made anew for each wall because its length differs, while the striped material
    // is shared.
    engine::SceneObject* barrier =
        drawn(world, parent, "Barrier",
              engine::MakeMesh(
                  engine::shapes::Box({kBarrierThickness, kBarrierHeight, length}, palette::kOffWhite)),
              stripes);
    barrier->setTag(kHurdleTag);
    // The box is centred on its origin, so it is raised by half its height to stand on the ground.
    barrier->transform().setLocalPosition(Ground(mid, kBarrierHeight * 0.5f));
    barrier->transform().setLocalRotation(Heading(glm::degrees(std::atan2(d.x, d.y))));
    solid(barrier, {kBarrierThickness, kBarrierHeight, length}, glm::vec3(0.0f), engine::kLayerEnvironment);
    return barrier;
}

engine::SceneObject* ParkedCar(engine::World& world, engine::SceneObject* parent,
                               const parking_content::ParkedCar& car) {
    using engine::vehicles::CarShape;
    static const glm::vec4 paints[] = {palette::kRed,      palette::kBlue, palette::kOffWhite,
                                       palette::kCharcoal, palette::kTeal, palette::kYellow};
    // Clamping keeps the index inside the six paints: 7 becomes 5 and -1 becomes 0. The shape
    // repeats after three, so look 3 is a charcoal hatchback and look 5 a yellow pickup.
    const int look = std::clamp(car.look, 0, 5);
    const CarShape shapes[] = {engine::vehicles::Hatchback(paints[look]),
                               engine::vehicles::SportsCar(paints[look]),
                               engine::vehicles::Pickup(paints[look])};
    const CarShape& shape = shapes[look % 3];
    engine::SceneObject* root = world.CreateObject("ParkedCar", parent);
    root->setTag(kHurdleTag);
    Place(root, car.pose);
    // The look decides both paint and shape, so it is enough as the cache key, and cars with the
    // same look share one body mesh.
    drawn(world, root, "Body",
          engine::MeshCacheOf(world).Get(
              engine::MeshKey("parked car", {double(look)}), [&] { return engine::vehicles::CarBody(shape); },
              "parked car"));
    glm::vec3 wheels[4];
    engine::vehicles::CarWheelPositions(shape, wheels);
    static const engine::MeshPtr wheel =
        engine::MakeMesh(engine::shapes::Wheel(0.36f, 0.24f), "parked wheel");
    for (glm::vec3 at : wheels)
        drawn(world, root, "Wheel", wheel)->transform().setLocalPosition(at);
    const float height = shape.clearance + shape.bodyHeight + shape.cabinHeight;
    // The box runs from half the ground clearance up to the roof. With a clearance of 0.2 and a
    // height of 1.5 it is 1.4 tall, centred at 0.8, and spans 0.1 to 1.5.
    solid(root, {shape.width, height - shape.clearance * 0.5f, shape.length},
          {0, shape.clearance * 0.5f + (height - shape.clearance * 0.5f) * 0.5f, 0});
    return root;
}

void AllHurdles(engine::World& world, engine::SceneObject* parent, const parking_content::Hurdles& hurdles) {
    for (const auto& lane : hurdles.lanes)
        ConeLane(world, parent, lane);
    for (glm::vec2 p : hurdles.cones)
        Cone(world, parent, p);
    for (const auto& wall : hurdles.barriers)
        Barrier(world, parent, wall);
    for (const auto& car : hurdles.parkedCars)
        ParkedCar(world, parent, car);
}

void Perimeter(engine::World& world, engine::SceneObject* parent, glm::vec2 size) {
    engine::SceneObject* holder = world.CreateObject("Fence", parent);
    const glm::vec2 h = size * 0.5f;
    // The corners go round in order, so joining each to the next, with the modulo leading back to
    // the first, closes the rectangle.
    const glm::vec2 corners[] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        const float length = glm::distance(a, b);
        engine::SceneObject* side =
            drawn(world, holder, "Side", engine::MakeMesh(engine::scenery::Fence(length, kFenceHeight)));
        side->setTag(kHurdleTag);
        // The fence mesh runs along +X from its origin.
        side->transform().setLocalPosition(Ground(a));
        const glm::vec2 d = b - a;
        // Heading counts from +Z but the mesh runs along +X, hence the 90 degrees taken off. A
        // side towards +X gives 90 - 90 = 0 and stays unturned; one towards +Z gives -90.
        side->transform().setLocalRotation(Heading(glm::degrees(std::atan2(d.x, d.y)) - 90.0f));
        // The mesh starts at the corner, so the collider is shifted by half the length to cover
        // it.
        solid(side, {length, kFenceHeight, 0.3f}, {length * 0.5f, kFenceHeight * 0.5f, 0},
              engine::kLayerEnvironment);
    }
}

engine::SceneObject* Bay(engine::World& world, engine::SceneObject* parent, const std::string& name,
                         const parking_content::Pose2& pose) {
    engine::SceneObject* bay = world.CreateObject(name, parent);
    Place(bay, pose);
    auto* trigger = bay->AddComponent<engine::BoxCollider>();
    // As a trigger the box reports overlaps without blocking the car.
    trigger->isTrigger = true;
    trigger->size = kBayTriggerSize;
    // The volume spans heights 0.2 to 1.4, which keeps it clear of the ground collider, whose top
    // is at 0.
    trigger->center = {0, kBayTriggerSize.y * 0.5f + 0.2f, 0};
    bay->AddComponent<CarParking_Point_2>();

    static const engine::MaterialPtr paint =
        engine::StripedMaterial(palette::kYellow, engine::TextureKind::dashes);
    const glm::vec2 size = parking_content::kBaySize;
    engine::SceneObject* marking = drawn(
        world, bay, "Marking", engine::MakeMesh(engine::shapes::BayMarking(size.x, size.y, 0.22f)), paint);
    // The outline lies at 0.03 and the floor tint at 0.025, so that neither flickers against the
    // ground or the other.
    marking->transform().setLocalPosition({0, 0.03f, 0});
    static const engine::MaterialPtr floor = [] {
        auto m = engine::UnlitMaterial(
            glm::vec4(palette::kYellow.r, palette::kYellow.g, palette::kYellow.b, 0.18f), "bay floor");
        m->blend = engine::Blend::transparent;
        return m;
    }();
    // The tint is inset by the 0.22 line width on both sides, giving 2.96 by 5.76, and so fits
    // inside the outline.
    drawn(world, bay, "Floor", engine::MakeMesh(engine::shapes::Plane(size.x - 0.44f, size.y - 0.44f)), floor)
        ->transform()
        .setLocalPosition({0, 0.025f, 0});

    engine::SceneObject* ring = world.CreateObject("Ring", bay);
    auto* progress = ring->AddComponent<engine::ProgressRing>();
    progress->height = 2.6f;
    ring->SetActive(false);
    // BayRing sits on the bay, which stays active, and holds the ring's component while the ring
    // object itself is switched off.
    bay->AddComponent<BayRing>()->ring = progress;
    return bay;
}

engine::SceneObject* Ground(engine::World& world, engine::SceneObject* parent, const std::string& name,
                            glm::vec2 size, glm::vec4 colour, glm::vec2 centre, float height) {
    // The key holds size and colour but not the position, which is set on the object, so equal
    // planes in different places share a mesh.
    const std::string key =
        engine::MeshKey("ground", {size.x, size.y, colour.r, colour.g, colour.b, colour.a});
    engine::SceneObject* ground = drawn(world, parent, name, engine::MeshCacheOf(world).Get(key, [&] {
        return engine::shapes::Plane(size.x, size.y, colour);
    }));
    ground->transform().setLocalPosition(Ground(centre, height));
    // The slab is 1 thick and hangs below the plane, so its top face lies exactly at the drawn
    // surface.
    solid(ground, {size.x, 1.0f, size.y}, {0, -0.5f, 0}, engine::kLayerEnvironment);
    return ground;
}

} // namespace parking_props
