/*
 * Builds a jointed rider on a motorbike, from boxes hung on a chain of joint objects. An animator
 * gives the joints a riding pose, inverse kinematics then pulls hands and feet to points on the
 * bike, and MyBiker receives the animator, the bike and those points. The joints' names and
 * nesting are the paths the clip uses, so the skeleton and the clip must be changed together.
 */
#include "game/scenes/kit/templates/rider_rig.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/ui/animator.h"
#include "engine/vehicles/motorcycle_physics.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/transport/MyBiker.h"

#include <string>

namespace rider_rig {
namespace {

namespace palette = engine::palette;
namespace shapes = engine::shapes;
using Goal = engine::AvatarIKGoal;

// Each length is used twice: for the drawn box and for how far down the next joint sits. That
// keeps the limb closed at elbow and knee. An arm reaches 0.8 in all and a leg 0.9.
constexpr float kUpperArm = 0.4f, kForearm = 0.4f, kThigh = 0.45f, kShin = 0.45f;

// A bone: an object at its joint, drawn as a box hanging along its local -Y.
engine::SceneObject* bone(engine::World& world, engine::SceneObject* parent, const std::string& name,
                          glm::vec3 at, float length, float thickness, glm::vec4 colour) {
    engine::SceneObject* joint = world.CreateObject(name, parent);
    joint->transform().setLocalPosition(at);
    // The box is a child moved down by half its length, so its top is at the joint and it swings
    // from there. A 0.4 forearm runs from 0 to -0.4, where the hand's joint is.
    looks::AddMesh(world, joint, "Model",
                   looks::Cached("rider/" + std::to_string(int(length * 100)) + "/" +
                                     std::to_string(int(thickness * 100)) + "/" +
                                     std::to_string(int(colour.r * 100)) +
                                     std::to_string(int(colour.b * 100)),
                                 [=] {
                                     engine::MeshBuilder b;
                                     b.Append(shapes::Box({thickness, length, thickness}, colour),
                                              looks::At({0, -length * 0.5f, 0}));
                                     return b.Take();
                                 }));
    return joint;
}

engine::SceneObject* point(engine::World& world, engine::SceneObject* parent, const char* name,
                           glm::vec3 at) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->transform().setLocalPosition(at);
    return o;
}

// The joints of one arm or leg, each the parent of the next; the world's objects, only pointed to
// here.
struct Limb {
    engine::SceneObject* upper;
    engine::SceneObject* lower;
    engine::SceneObject* end;
};

// `side` is -1 for left and 1 for right, and also mirrors the shoulder's x. Hung from the chest,
// the arms follow its lean.
Limb arm(engine::World& world, engine::SceneObject* chest, float side, glm::vec4 jacket) {
    const std::string s = side < 0 ? "Left" : "Right";
    Limb l;
    l.upper = bone(world, chest, s + "UpperArm", {side * 0.22f, 0.5f, 0.1f}, kUpperArm, 0.13f, jacket);
    l.lower = bone(world, l.upper, s + "Forearm", {0, -kUpperArm, 0}, kForearm, 0.11f, jacket);
    l.end = bone(world, l.lower, s + "Hand", {0, -kForearm, 0}, 0.1f, 0.1f, palette::kCharcoal);
    return l;
}

// Hung from the rider object itself, so the legs stay put when the chest leans and their clip
// paths have no "Chest/" in front.
Limb leg(engine::World& world, engine::SceneObject* pelvis, float side) {
    const std::string s = side < 0 ? "Left" : "Right";
    Limb l;
    l.upper = bone(world, pelvis, s + "Thigh", {side * 0.13f, 0.0f, 0.0f}, kThigh, 0.16f, palette::kNavy);
    l.lower = bone(world, l.upper, s + "Shin", {0, -kThigh, 0}, kShin, 0.14f, palette::kNavy);
    l.end = bone(world, l.lower, s + "Foot", {0, -kShin, 0}, 0.08f, 0.14f, palette::kCharcoal);
    return l;
}

// The riding pose the inverse kinematics starts from, every frame: the thighs forward, the left leg
// hanging to the ground (where it stays when not on its peg), the chest leaning with "right".
engine::AnimatorControllerPtr controller() {
    static const engine::AnimatorControllerPtr made = [] {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Ride";
        // Time stands for the steering lean, not for seconds: "right" at -1 reads the start of the
        // clip and at 1 the end. The 20 degrees forward hold throughout while the sideways tilt
        // goes from 14 to -14.
        clip->Rotate("Chest", {{0.0f, {20.0f, 0.0f, 14.0f}}, {1.0f, {20.0f, 0.0f, -14.0f}}});
        // Two equal keys keep a joint at the same angle over the whole clip, whatever "right" is.
        const auto hold = [&](const char* path, glm::vec3 euler) {
            clip->Rotate(path, {{0.0f, euler}, {1.0f, euler}});
        };
        hold("Chest/LeftUpperArm", {-60.0f, 0.0f, 0.0f});
        hold("Chest/RightUpperArm", {-60.0f, 0.0f, 0.0f});
        hold("Chest/LeftUpperArm/LeftForearm", {-20.0f, 0.0f, 0.0f});
        hold("Chest/RightUpperArm/RightForearm", {-20.0f, 0.0f, 0.0f});
        // A negative turn about X swings a limb forward. The thigh goes 75 forward and the shin 80
        // back, a net 5, so the shin hangs almost straight down.
        hold("RightThigh", {-75.0f, 0.0f, 0.0f});
        hold("RightThigh/RightShin", {80.0f, 0.0f, 0.0f});
        hold("LeftThigh", {-10.0f, 0.0f, -16.0f});
        hold("LeftThigh/LeftShin", {8.0f, 0.0f, 0.0f});
        auto c = std::make_shared<engine::AnimatorController>("Rider");
        engine::AnimatorState ride;
        ride.name = "Ride";
        ride.clip = clip;
        ride.timeParameter = "right";
        ride.timeFrom = -1.0f;
        ride.timeTo = 1.0f;
        c->AddFloat("right").AddState(ride);
        return c;
    }();
    return made;
}

} // namespace

engine::SceneObject* Build(engine::World& world, engine::SceneObject* bike, engine::SceneObject* bikeModel,
                           glm::vec4 jacket) {
    // A child of the bike's model, like the grips and pegs below, so rider and targets move
    // together.
    engine::SceneObject* rider = world.CreateObject("Rider", bikeModel);
    rider->transform().setLocalPosition({0.0f, 0.92f, -0.32f}); // the pelvis, on the seat
    engine::SceneObject* chest = world.CreateObject("Chest", rider);
    looks::AddMesh(
        world, chest, "Torso", looks::Cached("rider/torso", [=] {
            engine::MeshBuilder b;
            b.Append(shapes::Box({0.42f, 0.58f, 0.26f}, jacket), looks::At({0, 0.3f, 0}));
            b.Append(shapes::Sphere(0.16f, 8, 5, palette::kCharcoal), looks::At({0, 0.76f, 0.04f}));
            return b.Take();
        }));
    // The order must match `goals` below, legs first, as the loop pairs them by index and takes
    // the first two for legs.
    const Limb limbs[] = {leg(world, rider, -1.0f), leg(world, rider, 1.0f), arm(world, chest, -1.0f, jacket),
                          arm(world, chest, 1.0f, jacket)};

    auto* animator = rider->AddComponent<engine::Animator>();
    animator->SetController(controller());
    const Goal goals[] = {Goal::LeftFoot, Goal::RightFoot, Goal::LeftHand, Goal::RightHand};
    for (int i = 0; i < 4; ++i) {
        // The animator's slots are ordered by goal, not by this loop, so the goal's value picks
        // the slot.
        engine::IKLimb& limb = animator->limbs[int(goals[i])];
        limb.upper = limbs[i].upper;
        limb.lower = limbs[i].lower;
        limb.end = limbs[i].end;
        // Knees bend forward, elbows down and out.
        limb.bendHint = i < 2 ? glm::vec3(0.0f, 0.4f, 1.0f) : glm::vec3(i == 2 ? -0.5f : 0.5f, -1.0f, -0.2f);
    }

    auto* biker = rider->AddComponent<MyBiker>();
    biker->animator = animator;
    biker->myBike = bike;
    biker->player = rider;
    biker->ikActive = true;
    biker->rmc = bike->GetComponent<engine::MotorcyclePhysics>();
    // With the chest straight and 20 degrees forward, a shoulder is about 0.79 from its grip,
    // barely inside the arm's 0.8, so grips moved further off would be out of reach. The pegs are
    // about 0.66 from the hips, which leaves the knees bent.
    biker->IKPoints.leftHand = point(world, bikeModel, "LeftGrip", {-0.3f, 0.92f, 0.6f});
    biker->IKPoints.rightHand = point(world, bikeModel, "RightGrip", {0.3f, 0.92f, 0.6f});
    biker->IKPoints.leftFoot = point(world, bikeModel, "LeftPeg", {-0.22f, 0.4f, 0.08f});
    biker->IKPoints.rightFoot = point(world, bikeModel, "RightPeg", {0.22f, 0.4f, 0.08f});
    return rider;
}

} // namespace rider_rig
