/*
 * Builds the scene's barriers and beam gates, and the HUD mark for the bay. Each gate is a placed
 * object with drawn parts, a trigger volume and a game component whose fields are filled in here.
 * BuildGates takes the gates' places from the layout's areas, so they move when those areas do.
 * BuildBayIndicator stands apart and adds only to the HUD object it is given.
 */
#include "game/scenes/main_scene/mission_markers.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/scenes/main_scene/scene_parts.h"
#include "game/scenes/main_scene/world_layout.h"
#include "game/transport/BayIndicatorFeed.h"
#include "game/transport/LazerBeamOff.h"
#include "game/transport/OnScreen_Target.h"
#include "game/transport/OpenBarrier.h"

#include <string>

namespace mission_markers {
namespace {

namespace palette = engine::palette;
namespace shapes = engine::shapes;
using scene_parts::Placed;

constexpr float kArmLength = 7.0f;

engine::AnimatorControllerPtr barrierController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto lift = std::make_shared<engine::AnimationClip>();
        lift->name = "BarrierOpen";
        // The clip finds its target by name, so the child must stay called "Arm". Turned about z,
        // the far end of the arm rises from 1.1 to about 1.1 + 7 * sin(80°) = 8.0.
        lift->Rotate("Arm", {{0.0f, glm::vec3(0.0f)}, {0.8f, {0.0f, 0.0f, 80.0f}}});
        auto lower = std::make_shared<engine::AnimationClip>();
        lower->name = "BarrierClose";
        lower->Rotate("Arm", {{0.0f, {0.0f, 0.0f, 80.0f}}, {1.0f, glm::vec3(0.0f)}});
        auto c = std::make_shared<engine::AnimatorController>("Barrier");
        c->AddBool("open").AddState("Closed", lower).AddState("Opened", lift);
        c->AddTransition("Closed", "Opened", {{"open", engine::AnimatorCondition::Mode::If}});
        c->AddTransition("Opened", "Closed", {{"open", engine::AnimatorCondition::Mode::IfNot}});
        return c;
    }();
    return controller;
}

// A striped arm on a post across a way in, turned by `heading` so that the arm runs along the gate's
// local +X. It is drawn only: a car that comes too fast drives under it rather than into it.
void barrier(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec2 at,
             float heading) {
    engine::SceneObject* gate = Placed(world, parent, name, {at.x, 0.0f, at.y}, heading);
    looks::AddMesh(
        world, gate, "Post", looks::Cached("barrier/post", [] {
            engine::MeshBuilder b;
            b.Append(shapes::Box({0.6f, 1.2f, 0.6f}, palette::kCharcoal), looks::At({0, 0.6f, 0}));
            b.Append(shapes::Box({0.3f, 1.1f, 0.3f}, palette::kOffWhite), looks::At({kArmLength, 0.55f, 0}));
            return b.Take();
        }));
    looks::AddMesh(world, gate, "Arm",
                   looks::Cached("barrier/arm",
                                 [] {
                                     engine::MeshBuilder b;
                                     // Seven boxes one unit long, centred at 0.5 to 6.5, fill
                                     // local x from 0 to 7, which leaves the hinge at the mesh's
                                     // origin. The count is not derived from kArmLength, so the
                                     // two have to be changed together.
                                     for (int i = 0; i < 7; ++i)
                                         b.Append(shapes::Box({1.0f, 0.16f, 0.12f},
                                                              i % 2 ? palette::kOffWhite : palette::kRed),
                                                  looks::At({0.5f + float(i), 0, 0}));
                                     return b.Take();
                                 }),
                   looks::Painted(), {0.0f, 1.1f, 0.0f});
    // Covers the arm's whole length, up to a height of 3, and reaches 5 units out on both sides of
    // it, so a car is inside the volume before it gets to the arm.
    scene_parts::Trigger(gate, {kArmLength, 3.0f, 10.0f}, {kArmLength * 0.5f, 1.5f, 0.0f});
    auto* animator = gate->AddComponent<engine::Animator>();
    animator->SetController(barrierController());
    gate->AddComponent<OpenBarrier>()->ani = animator;
}

// Three red beams between two posts; the volume between them stands clear of the ground, so that only
// what passes through counts.
void beamGate(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec2 at,
              float heading, float width) {
    engine::SceneObject* gate = Placed(world, parent, name, {at.x, 0.0f, at.y}, heading);
    for (float side : {-0.5f, 0.5f})
        looks::AddMesh(world, gate, side < 0 ? "PostLeft" : "PostRight",
                       looks::Cached("beamgate/post",
                                     [] {
                                         return shapes::Box({0.3f, 2.2f, 0.3f}, palette::kCharcoal);
                                     }),
                       looks::Painted(), {side * width, 1.1f, 0.0f});
    auto beam = looks::Glowing(glm::vec4(1.0f, 0.15f, 0.1f, 0.8f));
    beam->blend = engine::Blend::additive;
    auto* lazers = gate->AddComponent<LazerBeamOff>();
    // Pointers to the component's three fields let the loop fill them by number, which is why the
    // component is added before the rays exist.
    engine::Ref<engine::SceneObject>* rays[] = {&lazers->psRay1, &lazers->psRay2, &lazers->psRay3};
    for (int i = 0; i < 3; ++i) {
        // The mesh depends on the width, so the width in tenths is part of its key: 8.0 gives
        // "beamgate/ray80". Widths less than a tenth apart can share a key, and with it a mesh.
        engine::SceneObject* ray = looks::AddMesh(
            world, gate, "Ray" + std::to_string(i + 1),
            looks::Cached("beamgate/ray" + std::to_string(int(width * 10)),
                          [width] {
                              // For a width of 8 the posts stand at -4 and 4 with their inner
                              // faces at -3.85 and 3.85, and a beam of 7.7 just fills the gap.
                              return shapes::Box({width - 0.3f, 0.05f, 0.05f}, palette::kWhite);
                          }),
            beam, {0.0f, 0.5f + 0.5f * float(i), 0.0f});
        *rays[i] = ray;
    }
    // Reaches from 0.3 to 2.1 above the ground, which takes in the rays at 0.5, 1.0 and 1.5. The
    // 0.4 off the width keeps it from touching the posts.
    scene_parts::Trigger(gate, {width - 0.4f, 1.8f, 1.2f}, {0.0f, 1.2f, 0.0f});
}

} // namespace

void BuildBayIndicator(engine::SceneObject* hudHolder) {
    engine::SceneObject* mark = ui_kit::Picture(
        hudHolder, "BayIndicator", ui_kit::At({0, 0}, {0, 0}, {64, 64}), palette::kAccent, "ring");
    ui_kit::Picture(mark, "Dot", ui_kit::Centre({0, 0}, {22, 22}), palette::kAccent, "circle");
    auto* indicator = mark->AddComponent<OnScreen_Target>();
    // The indicator gets the ring's own rectangle; Dot is a child of the ring and goes along when
    // that is moved.
    indicator->onScreenIndicator = mark->GetComponent<engine::RectTransform>();
    mark->AddComponent<BayIndicatorFeed>();
}

engine::SceneObject* BuildGates(engine::World& world) {
    using namespace main_world;
    engine::SceneObject* root = world.CreateObject("Gates");
    // The depot's way in from the road at its north-east corner, the quay's way to the ferry.
    barrier(world, root, "DepotBarrier", {kDepot.max.x - 1.0f, kDepot.max.y - 12.0f}, 90.0f);
    // A heading of 90 turns the arm to lie along z, so it closes a way that runs along x.
    barrier(world, root, "HarbourBarrier", {kQuay.min.x + 2.0f, 40.0f}, 90.0f);
    beamGate(world, root, "TerminalBeams", {kTerminal.max.x - 1.0f, kTerminal.max.y - 8.0f}, 90.0f, 8.0f);
    return root;
}

} // namespace mission_markers
