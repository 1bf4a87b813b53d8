/*
 * Turns tuning data into trees of scene objects with their physics components. The helpers make
 * the parts that road vehicles and trailers share: a rigid body on the root, a child with the box
 * colliders and a child with the wheels. Each builder then adds its own controller and hands it
 * the tuning and, where there are any, the wheels. Vehicles come out ready to drive, while
 * trailers come out parked, with a kinematic body and with wheels and Trailer component disabled.
 */
#include "engine/vehicles/vehicle_builder.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_data.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/motorcycle_physics.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_controller.h"

#include <memory>

namespace engine {
namespace {

BoxCollider* addBox(SceneObject& o, glm::vec3 size, glm::vec3 center, int layer, bool trigger = false) {
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    box->center = center;
    box->layer = layer;
    box->isTrigger = trigger;
    return box;
}

SceneObject* child(World& world, SceneObject& parent, const std::string& name,
                   glm::vec3 local = glm::vec3(0.0f)) {
    SceneObject* o = world.CreateObject(name, &parent);
    o->transform().setLocalPosition(local);
    return o;
}

// A car's, a truck's or a trailer's shell is slippery: glancing off a wall, a fence or another car,
// it slides along and turns aside instead of gripping and wedging there (the tyres, not the shell,
// hold the road). A motorbike keeps the common friction its balance was tuned with.
constexpr float kShellFriction = 0.1f;

// A trailer's landing legs wound down under its front frame (the body ends 45 cm above the road
// there, clear of a kerb while towing): the kingpin rests 1.22 m up, where a truck's hitch slides under.
constexpr glm::vec3 kLandingLegsSize{2.2f, 0.3f, 0.3f};
// The legs' underside is half their height below this centre, -1.07 - 0.15 = -1.22, which is the
// road when the kingpin rests at 1.22 m. Change the size or the centre and the other must follow.
constexpr glm::vec3 kLandingLegsCentre{0.0f, -1.07f, -2.5f};

// The boxes share one object and are placed by their own centres, so a tag on "Body" covers the
// whole shell.
void addBody(World& world, SceneObject& root, const std::vector<BoxTuning>& boxes, bool slippery = true) {
    SceneObject* body = child(world, root, "Body");
    for (const BoxTuning& b : boxes) {
        BoxCollider* box = addBox(*body, b.size, b.center, kLayerVehicle);
        if (slippery) box->friction = kShellFriction;
    }
}

// Returns the wheels in the tuning's order, so index i matches the object "Wheel" + i and the
// controller's list. A wheel resting at y 0.4 with 0.3 of travel gets its object at y 0.7.
std::vector<WheelCollider*> addWheels(World& world, SceneObject& root, const std::vector<WheelTuning>& wheels,
                                      const SuspensionTuning& s, float grip, bool enabled) {
    SceneObject* holder = child(world, root, "Wheel Colliders");
    std::vector<WheelCollider*> out;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelTuning& t = wheels[i];
        // The spring's top sits its travel above the wheel's rest position.
        SceneObject* o =
            child(world, *holder, "Wheel" + std::to_string(i), t.position + glm::vec3(0, s.distance, 0));
        auto* w = o->AddComponent<WheelCollider>();
        w->radius = t.radius;
        w->width = t.width;
        w->suspensionDistance = s.distance;
        w->suspensionStiffness = s.stiffness;
        w->dampingCompression = s.compressionDamping;
        w->dampingRelaxation = s.relaxationDamping;
        w->rollInfluence = s.rollInfluence;
        w->frictionSlip = grip;
        w->setEnabled(enabled);
        out.push_back(w);
    }
    return out;
}

// The body is returned so that a builder can override these defaults, as the trailer does with
// isKinematic and the helicopter with angularDrag.
Rigidbody* addRigidbody(SceneObject& root, float mass, glm::vec3 centerOfMass) {
    auto* rb = root.AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->centerOfMass = centerOfMass;
    rb->angularDrag = 0.1f;
    return rb;
}

} // namespace

SceneObject* BuildVehicle(World& world, const VehicleTuning& tuning, const std::string& name) {
    World::BuildScope scope(world);
    SceneObject* root = world.CreateObject(name.empty() ? tuning.name : name);
    addRigidbody(*root, tuning.mass, tuning.centerOfMass);
    addBody(world, *root, tuning.body, tuning.kind != VehicleKind::motorcycle);
    const auto wheels = addWheels(world, *root, tuning.wheels, tuning.suspension, tuning.grip, true);
    auto* controller = root->AddComponent<VehicleController>();
    controller->tuning = tuning;
    controller->maxSpeed = tuning.maxSpeed;
    for (WheelCollider* w : wheels)
        controller->wheels.emplace_back(w);
    if (tuning.kind == VehicleKind::truck) {
        // A trigger, so it detects without pushing. With the axes aligned, it meets the trailer's
        // 0.8 m coupling cube once their centres are within 0.6 + 0.4 = 1.0 m across and along,
        // and 0.5 + 0.4 = 0.9 m in height.
        SceneObject* connector = child(world, *root, "Connector", tuning.hitch);
        addBox(*connector, {1.2f, 1.0f, 1.2f}, glm::vec3(0.0f), kLayerVehicle, true);
    }
    if (tuning.kind == VehicleKind::motorcycle)
        root->AddComponent<MotorcyclePhysics>()->maxLean = tuning.maxLean;
    return root;
}

// The origin is the kingpin, so the trailer's length runs towards negative z. The joint is given
// its axes and limits here but no connected body; that is left to the coupling.
SceneObject* BuildTrailer(World& world, const TrailerTuning& tuning, const std::string& name) {
    World::BuildScope scope(world);
    SceneObject* root = world.CreateObject(name.empty() ? tuning.name : name);
    addRigidbody(*root, tuning.mass, tuning.centerOfMass)->isKinematic = true;
    addBody(world, *root, tuning.body);
    const auto wheels = addWheels(world, *root, tuning.wheels, tuning.suspension, tuning.grip, false);

    auto* joint = root->AddComponent<ConfigurableJoint>();
    joint->axis = {0, 1, 0};          // the joint's X: the trailer swinging left and right
    joint->secondaryAxis = {1, 0, 0}; // its Y: nodding over bumps; its Z: rolling
    // Locked motions keep the kingpin on the hitch, while limited angles still let the trailer
    // turn about it.
    joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Locked;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = JointMotion::Limited;
    // The X axis takes separate low and high limits, so the yaw is mirrored by hand: 80 allows -80
    // to 80. The other two axes take a single value.
    joint->lowAngularXLimit = -tuning.yawLimit;
    joint->highAngularXLimit = tuning.yawLimit;
    joint->angularYLimit = tuning.pitchLimit;
    joint->angularZLimit = tuning.rollLimit;

    auto* trailer = root->AddComponent<Trailer>();
    trailer->tuning = tuning;
    for (WheelCollider* w : wheels)
        trailer->wheels.emplace_back(w);
    // The enabled flag also tells others whether the trailer is coupled: the vehicle camera looks
    // for an enabled Trailer under the truck.
    trailer->setEnabled(false);
    root->AddComponent<MiniMapMarker>()->icon = "trailer";

    SceneObject* coupling = child(world, *root, "CouplingPoint");
    coupling->setTag("TrailerConnector");
    addBox(*coupling, glm::vec3(0.8f), glm::vec3(0.0f), kLayerVehicle, true);

    float rear = 0.0f; // the trailer's back end, for the lifters
    // Takes the rearmost back face, starting from the kingpin at 0. A box centred at z -6 and 12
    // long gives -12; a lifter then sits at -10.4 and, being 3 long, reaches from -11.9 to -8.9,
    // just inside the rear end.
    for (const BoxTuning& b : tuning.body)
        rear = std::min(rear, b.center.z - b.size.z * 0.5f);
    if (tuning.lifter) {
        SceneObject* lifter = child(world, *root, "Lifter", {0, -0.35f, rear + 1.6f});
        addBox(*lifter, {2.3f, 0.15f, 3.0f}, glm::vec3(0.0f), kLayerVehicle);
        trailer->lifter = lifter;
    }
    if (tuning.doubleDeckerLifter) {
        // The upper lifter is level with the second deck, or at 1.6 m when the tuning lists fewer
        // than two.
        const float top = tuning.decks.size() > 1 ? tuning.decks[1].height : 1.6f;
        SceneObject* lifter = child(world, *root, "DoubleDeckerLifter", {0, top, rear + 1.6f});
        addBox(*lifter, {2.3f, 0.15f, 3.0f}, glm::vec3(0.0f), kLayerVehicle);
        trailer->doubleDeckerLifter = lifter;
    }
    if (!tuning.decks.empty()) {
        SceneObject* decks = child(world, *root, "Decks");
        for (std::size_t d = 0; d < tuning.decks.size(); ++d) {
            const DeckTuning& deck = tuning.decks[d];
            SceneObject* o = child(world, *decks, "Deck" + std::to_string(d), {0, deck.height, 0});
            const float length = float(deck.slots) * deck.slotLength;
            // The first deck gets no floor box of its own. On the others the box is lowered by
            // half its thickness, so its top is flush with the deck's height, where the slots are.
            if (d > 0)
                addBox(*o, {2.3f, 0.12f, length}, {0, -0.06f, deck.front - length * 0.5f}, kLayerVehicle);
            // Slots are centred in their share of the deck, counted from the front: with front 1
            // and slotLength 5 they lie at z -1.5, -6.5, -11.5.
            for (int s = 0; s < deck.slots; ++s)
                child(world, *o, "Slot" + std::to_string(s),
                      {0, 0, deck.front - deck.slotLength * (float(s) + 0.5f)});
        }
    }
    // Last, so that the children above keep their places (scenes and scripts address them so).
    SceneObject* legs = child(world, *root, "LandingLegs", kLandingLegsCentre);
    addBox(*legs, kLandingLegsSize, glm::vec3(0.0f), kLayerVehicle)->friction = kShellFriction;
    // The legs start active, which matches the disabled Trailer; from here on its activation
    // callbacks switch them.
    trailer->landingLegs = legs;
    return root;
}

SceneObject* BuildHelicopter(World& world, const HelicopterTuning& tuning, bool flyable,
                             const std::string& name) {
    World::BuildScope scope(world);
    SceneObject* root = world.CreateObject(name.empty() ? tuning.name : name);
    auto* rb = addRigidbody(*root, tuning.mass, glm::vec3(0.0f, 0.9f, 0.0f));
    rb->angularDrag = 0.5f;
    rb->isKinematic = !flyable;
    // The hull of the body's boxes stands in for the helicopter's mesh.
    auto hull = std::make_shared<MeshData>();
    for (const BoxTuning& b : tuning.body)
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number pick the side on x, y and z. Corner 5 is +x, -y,
            // +z, so a box of size (2, 2, 4) centred at (0, 1, 0) yields (1, 0, 2).
            const glm::vec3 sign{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                 (corner & 4) ? 0.5f : -0.5f};
            hull->positions.push_back(b.center + b.size * sign);
        }
    auto* mesh = root->AddComponent<MeshCollider>();
    mesh->mesh = hull;
    // The mesh holds corner points and no triangles, so it has to be used as a convex shape, which
    // points alone define.
    mesh->convex = true;
    mesh->layer = kLayerVehicle;
    auto* drone = root->AddComponent<DroneController>();
    drone->tuning = tuning;
    drone->setEnabled(flyable);
    drone->flyingSound = flyable;
    return root;
}

} // namespace engine
