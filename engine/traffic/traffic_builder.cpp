/*
 * Assembles the bare scene objects for AI traffic: a root with a rigid body, one collider and the
 * component that drives it. Each function copies the tuning into that component and returns the
 * object with no road assigned; TrafficSpawner then puts it on a lane or walkway. The layer masks
 * decide what the bodies can bump into.
 */
#include "engine/traffic/traffic_builder.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/pedestrian.h"
#include "engine/traffic/traffic_car.h"

namespace engine {
namespace {
// Traffic and people keep off the static scenery (they follow their lanes and sidewalks) and
// people ignore each other on a crowded sidewalk.
constexpr LayerMask kTrafficMeets = ~LayerBit(kLayerEnvironment);
// Cars keep the pedestrian bit in their own mask, so a car and a person still meet.
constexpr LayerMask kPeopleMeet = ~(LayerBit(kLayerEnvironment) | LayerBit(kLayerPedestrian));
} // namespace

SceneObject* BuildTrafficCar(World& world, const TrafficCarTuning& tuning, const std::string& name) {
    World::BuildScope scope(world);
    SceneObject* root = world.CreateObject(name.empty() ? tuning.name : name);
    root->setTag("TrafficCar");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = tuning.mass;
    rb->useGravity = false;
    // Only yaw stays free: TrafficCar steers by setting the angular velocity about Y, and a hit
    // cannot tip the car over.
    rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    auto* box = root->AddComponent<BoxCollider>();
    box->size = tuning.size;
    box->layer = kLayerTraffic;
    box->collidesWith = kTrafficMeets;
    box->friction = 0.3f;
    // PlaceOnLane reads the car's height from this copy, so it has to be set before the car is
    // placed.
    root->AddComponent<TrafficCar>()->tuning = tuning;
    return root;
}

SceneObject* BuildPedestrian(World& world, const PedestrianTuning& tuning, const std::string& tag,
                             const std::string& name) {
    World::BuildScope scope(world);
    SceneObject* root = world.CreateObject(name.empty() ? tuning.name : name);
    root->setTag(tag);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = tuning.mass;
    rb->useGravity = false;
    // Tilt is locked so that the capsule stays upright when bumped.
    rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->radius = tuning.radius;
    capsule->height = tuning.height;
    capsule->layer = kLayerPedestrian;
    capsule->collidesWith = kPeopleMeet;
    capsule->anyTouchCollides = true; // a person touched at walking pace is still hit
    root->AddComponent<Pedestrian>()->tuning = tuning;
    return root;
}

} // namespace engine
