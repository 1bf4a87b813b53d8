// "AircraftShowcase", the hangar reached from the menu: the game's helicopters on a pad one at a time,
// bobbing with their rotors turning, a free viewer camera that can orbit them, and the fly-by in which
// each one comes in over the water and sets down on the pad.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_scene.h"
#include "engine/render/scene_kit.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menus/FlyByPass.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/templates/transport_models.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/transport/AircraftDisplay.h"
#include "game/transport/CameraController.h"
#include "game/transport/Hover.h"
#include "game/transport/Rotate.h"
#include "game/transport/TrackController.h"

#include <memory>
#include <string>

namespace {

using ui_kit::At;
using ui_kit::Centre;
namespace colour = ui_kit::colour;
namespace palette = engine::palette;

constexpr const char* kMenuScene = "garage_scene";

// The row number does more than order the display: it goes into the mesh key, and plus one into
// the object name, so row 0 becomes Aircraft1 with the key showcase-heli-0.
struct Aircraft {
    const char* caption;
    glm::vec4 paint;
};
// The helicopter the player flies, the transporter's load and the harbour's.
constexpr Aircraft kAircraft[] = {
    {"RESCUE ORANGE", palette::kOrange},
    {"NAVY TRANSPORT", palette::kNavy},
    {"HARBOUR PATROL", palette::kWhite},
};

// The mesh is built by the caller and handed in whole; the lambda only passes it on. The cache key
// is "showcase-" plus the name, so two pieces with different meshes need different names.
engine::SceneObject* drawn(engine::World& world, engine::SceneObject* parent, const char* name,
                           engine::MeshData mesh, glm::vec3 at = glm::vec3(0.0f)) {
    return looks::AddMesh(world, parent, name,
                          looks::Cached(std::string("showcase-") + name, [&] { return mesh; }),
                          looks::Painted(), at);
}

// Height 0 is the level everything stands on. The apron is 1.0 thick and centred at -0.5, so its
// top lies at 0 and its underside at -1.0, below the water at -0.6, which leaves no gap along its
// edge.
void ground(engine::World& world) {
    engine::RenderSceneOf(world).settings.skybox = engine::DaySkyMaterial();
    engine::AddSun(world);
    engine::SceneObject* site = world.CreateObject("Site");
    drawn(world, site, "Water", engine::shapes::Plane(900.0f, 900.0f, palette::kWater), {0, -0.6f, 0});
    drawn(world, site, "Apron", engine::shapes::Box({90.0f, 1.0f, 70.0f}, palette::kConcrete),
          {0, -0.5f, 10.0f});
    drawn(world, site, "Pad", engine::shapes::Cylinder(7.0f, 0.06f, 40, palette::kAsphalt), {0, 0.0f, 0});
    // The ring lies at 0.07, just clear of the pad, which is 0.06 thick. Two flat faces at one
    // height would flicker against each other.
    drawn(world, site, "PadRing", engine::shapes::Ring(5.6f, 6.1f, 40, palette::kYellow), {0, 0.07f, 0});
    drawn(world, site, "Hangar", engine::shapes::Box({34.0f, 14.0f, 18.0f}, palette::kStone),
          {0, 7.0f, 34.0f});
    // The hangar is 18 deep and centred at z 34, so its front wall is at 25. The door is 0.3 deep
    // and centred at 24.9, so it runs from 24.75 to 25.05 and stands out from the wall without
    // sharing a face with it.
    drawn(world, site, "HangarDoor", engine::shapes::Box({22.0f, 10.0f, 0.3f}, palette::kCharcoal),
          {0, 5.0f, 24.9f});
}

// Folding legs below the skids: in while flying, out for landing.
std::shared_ptr<engine::AnimatorController> gearController() {
    // Both clips squash the object named Gear along y, so that name must match the child made in
    // aircraft(). At 0.05 the legs, 0.6 long, shrink to 0.03.
    auto up = std::make_shared<engine::AnimationClip>();
    up->Scale("Gear", {{0.0f, glm::vec3(1.0f)}, {1.2f, glm::vec3(1.0f, 0.05f, 1.0f)}});
    auto down = std::make_shared<engine::AnimationClip>();
    down->Scale("Gear", {{0.0f, glm::vec3(1.0f, 0.05f, 1.0f)}, {1.5f, glm::vec3(1.0f)}});
    auto c = std::make_shared<engine::AnimatorController>("showcase gear");
    // The flag starts out true, so the move to GearUp, which needs it false, waits until something
    // clears it. Setting it again brings the legs back out over 1.5 seconds.
    c->AddBool("Landing Gear", true)
        .AddState("GearDown", down)
        .AddState("GearUp", up)
        .AddTransition("GearDown", "GearUp", {{"Landing Gear", engine::AnimatorCondition::Mode::IfNot}})
        .AddTransition("GearUp", "GearDown", {{"Landing Gear", engine::AnimatorCondition::Mode::If}});
    return c;
}

// Builds four legs with a wheel each into a single mesh. A leg is 0.6 tall and centred at -0.3, so
// its top sits at y = 0; scaling the object in y therefore draws the legs up towards the fuselage
// instead of shrinking them about their middle.
engine::MeshData gearLegs() {
    engine::MeshBuilder b;
    for (float side : {-1.0f, 1.0f})
        for (float z : {-0.9f, 1.5f}) {
            b.Append(engine::shapes::Box({0.12f, 0.6f, 0.12f}, palette::kCharcoal),
                     looks::At({side * 0.9f, -0.3f, z}));
            b.Append(engine::shapes::Wheel(0.22f, 0.16f), looks::At({side * 0.9f, -0.6f, z}, 90.0f));
        }
    return b.Take();
}

// Two levels keep the movements apart: the root carries the position, the gear's animator and
// FlyByPass, while the body below it bobs and holds the model and both rotors. The object comes
// back switched off, so whatever shows an aircraft has to activate it.
engine::SceneObject* aircraft(engine::World& world, engine::SceneObject* stand, int index,
                              const std::shared_ptr<engine::AnimatorController>& gear) {
    const Aircraft& a = kAircraft[index];
    engine::SceneObject* root = world.CreateObject("Aircraft" + std::to_string(index + 1), stand);
    // The legs reach 0.6 below the root, so this height puts their ends at the level of the pad.
    root->transform().setLocalPosition({0, 0.6f, 0});
    engine::SceneObject* body = world.CreateObject("Body", root);
    // Hover sits on the body, not on the root, so the bobbing does not disturb the root's own
    // position.
    auto* hover = body->AddComponent<Hover>();
    hover->smooth = true;
    hover->direction = {0, 1, 0};
    hover->distance = 0.35f;
    hover->rate = 0.4f;
    // The key carries the index because the paint is part of the mesh. With one key for all, the
    // helicopters could not differ in colour.
    looks::AddMesh(world, body, "Model", looks::Cached("showcase-heli-" + std::to_string(index), [&] {
                       return transport_models::HelicopterLook(a.paint);
                   }));
    // The rotor keys have no index, as the blades are alike on every aircraft. The transport
    // scene's templates use the same two keys with the same sizes, so change the builders
    // together.
    engine::SceneObject* rotor = looks::AddMesh(
        world, body, "MainRotor", looks::Cached("rotor", [] { return engine::vehicles::Rotor(5.0f, 4); }),
        looks::Painted(), engine::vehicles::HelicopterRotorMast());
    rotor->AddComponent<Rotate>()->rate = 540.0f;
    engine::SceneObject* tail = looks::AddMesh(
        world, body, "TailRotor", looks::Cached("tailrotor", [] { return engine::vehicles::Rotor(0.8f, 2); }),
        looks::Painted(), {0.35f, 1.7f, -5.4f});
    auto* tailSpin = tail->AddComponent<Rotate>();
    tailSpin->direction = {1, 0, 0}; // sideways: the blades sweep the tail's plane
    tailSpin->rate = 900.0f;
    // The gear hangs from the root beside the body, so the legs stay still while the fuselage bobs
    // above them. It also has to be below the object with the animator, whose clips look for it by
    // name.
    looks::AddMesh(world, root, "Gear", looks::Cached("showcase-gear", gearLegs));
    root->AddComponent<engine::Animator>()->SetController(gear);
    root->AddComponent<FlyByPass>();
    root->SetActive(false);
    return root;
}

// The viewer: a pivot in the pad's middle that can spin (the ORBIT button) with the camera on an arm.
engine::SceneObject* viewer(engine::World& world) {
    engine::SceneObject* pivot = world.CreateObject("ViewerPivot");
    auto* spin = pivot->AddComponent<Rotate>();
    spin->direction = {0, 1, 0};
    spin->rate = 18.0f;
    // The spin starts disabled, so the view stands still at first. The camera is a child of the
    // pivot, so once the pivot turns, the camera is carried round the pad with it.
    spin->setEnabled(false);
    engine::SceneObject* eye = world.CreateObject("ViewerCamera", pivot);
    eye->setTag("MainCamera");
    // The position has to be set before LookAt, since the direction is worked out from where the
    // camera stands.
    eye->transform().setLocalPosition({9.0f, 4.5f, -13.0f});
    eye->transform().LookAt({0, 1.8f, 0});
    eye->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
    eye->AddComponent<CameraController>();
    return eye;
}

// The camera has no parent, so orbiting the viewer does not move it. It starts inactive, which
// leaves the viewer's camera as the one in use until the two are switched.
engine::SceneObject* cinematicCamera(engine::World& world) {
    engine::SceneObject* eye = world.CreateObject("CinematicCamera");
    eye->transform().setPosition({16.0f, 3.0f, -18.0f});
    eye->transform().LookAt({0, 2.0f, 0});
    eye->AddComponent<engine::Camera>()->fieldOfView = 45.0f;
    eye->SetActive(false);
    return eye;
}

// Builds the buttons and connects them to the three controllers, which must exist already. It also
// gives the display the text and the panel it works on.
void menu(engine::World& world, AircraftDisplay& display, TrackController& track, CameraController& viewer) {
    engine::SceneObject* canvas = ui_kit::Canvas(world, "ShowcaseCanvas");
    engine::SceneObject* panel = ui_kit::Group(canvas, "DisplayPanel", ui_kit::Fill());
    // Top left: the menu's banner keeps the top middle.
    ui_kit::Label(panel, "Title", At({0.0f, 1.0f}, {230, -60}, {400, 70}), "HANGAR", 54, colour::paper);
    engine::SceneObject* strip =
        ui_kit::Panel(panel, "CaptionFrame", At({0.5f, 0.0f}, {0, 80}, {520, 76}), colour::panel);
    engine::SceneObject* name = ui_kit::Label(strip, "AircraftName", ui_kit::Fill(), "", 34);
    ui_kit::KeepVerbatim(name); // model names
    display.caption = name->GetComponent<engine::Text>();
    engine::SceneObject* previous = ui_kit::Button(
        panel, "PreviousAircraft", At({0.5f, 0.0f}, {-330, 80}, {84, 84}), "", colour::panelLight);
    ui_kit::Picture(previous, "Icon", Centre({0, 0}, {44, 44}), colour::ink, "arrow_left");
    // Bind takes the component and the method as text, so the compiler does not check them.
    // Renaming AircraftDisplay or Previous means changing this string as well; the same goes for
    // the other bindings below.
    ui_kit::Bind(previous, "AircraftDisplay Previous", &display.sceneObject());
    engine::SceneObject* next =
        ui_kit::Button(panel, "NextAircraft", At({0.5f, 0.0f}, {330, 80}, {84, 84}), "", colour::panelLight);
    ui_kit::Picture(next, "Icon", Centre({0, 0}, {44, 44}), colour::ink, "arrow_right");
    ui_kit::Bind(next, "AircraftDisplay Next", &display.sceneObject());
    engine::SceneObject* flyBy = ui_kit::Button(panel, "FlyBy", At({1.0f, 0.0f}, {-170, 190}, {260, 76}),
                                                "FLY-BY", colour::accent, 30);
    ui_kit::Bind(flyBy, "TrackController StartCinematic", &track.sceneObject());
    // FLY-BY sits at 190 and ORBIT at 280. With buttons 76 high, that leaves 14 between them.
    engine::SceneObject* orbit =
        ui_kit::Button(panel, "Orbit", At({1.0f, 0.0f}, {-170, 280}, {260, 76}), "ORBIT", colour::calm, 30);
    ui_kit::Bind(orbit, "CameraController ToggleOrbit", &viewer.sceneObject());
    engine::SceneObject* back =
        ui_kit::Picture(panel, "Back", At({1.0f, 1.0f}, {-80, -70}, {96, 96}), colour::calm, "circle");
    ui_kit::Picture(back, "Icon", Centre({0, 0}, {52, 52}), colour::paper, "arrow_left");
    // The listener holds the world by reference, so the world must outlive this button.
    back->AddComponent<engine::Button>()->AddListener(
        [&world] { world.LoadScene(kMenuScene, engine::LoadPath::loader); });
    // All the controls are children of this one group, so hiding it hides the whole menu at once.
    display.panel = panel;
}

// The order matters near the end: the track needs both cameras, and the menu needs the display,
// the track and the controller on the viewer's camera.
void build(engine::World& world) {
    ground(world);
    engine::SceneObject* stand = world.CreateObject("Stand");
    auto* display = world.CreateObject("AircraftDisplay")->AddComponent<AircraftDisplay>();
    // One controller serves all the aircraft, while each root has an animator of its own.
    const auto gear = gearController();
    for (int i = 0; i < int(std::size(kAircraft)); ++i) {
        // Vehicles and names are filled in the same pass, so an index means the same aircraft in
        // both lists.
        display->vehicles.emplace_back(aircraft(world, stand, i, gear));
        display->names.emplace_back(kAircraft[i].caption);
    }
    engine::SceneObject* eye = viewer(world);
    auto* track = world.CreateObject("TrackController")->AddComponent<TrackController>();
    track->userCamera = eye;
    track->cinematicCamera = cinematicCamera(world);
    menu(world, *display, *track, *eye->GetComponent<CameraController>());
}

// The initialiser runs as the program starts and only stores the builder under its name. The
// objects are made when build is called.
const bool registered = [] {
    engine::SceneCatalog::Register("AircraftShowcase", build);
    return true;
}();

} // namespace
