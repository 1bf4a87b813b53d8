/*
 * Builds the moving scenery of the transport world under one "Ambient" object: a cloud dome, wind
 * turbines, a plaza sign, and the harbour's radar and vanes. Each builder places its meshes, then
 * adds a mover component and sets its speed, axis or curve; from then on the components do the
 * moving and nothing here runs again. Meshes are fetched by a text key, so copies of a turbine or
 * a flagpole share one shape.
 */
#include "game/scenes/main_scene/ambient.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/menus/NMain_Menu.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/main_scene/scene_parts.h"
#include "game/scenes/main_scene/world_layout.h"
#include "game/world/DomeTexture_Movement.h"
#include "game/world/Object_Rotation.h"
#include "game/world/RotateAnyObject.h"
#include "game/world/Rotator_r.h"

#include <string>

namespace main_ambient {
namespace {

namespace palette = engine::palette;
namespace shapes = engine::shapes;
using scene_parts::Piece;
using scene_parts::Placed;

// Inside the cameras' far plane from anywhere on the land.
constexpr float kDomeRadius = 540.0f;

void cloudDome(engine::World& world, engine::SceneObject* root) {
    // The menu's mode is read once, while the dome is built: mode 1 gives dim, bluish, thinner
    // clouds, any other mode bright white ones.
    auto clouds = engine::UnlitMaterial(NMain_Menu::ModeNumber == 1 ? glm::vec4(0.35f, 0.38f, 0.5f, 0.45f)
                                                                    : glm::vec4(1.0f, 1.0f, 1.0f, 0.85f),
                                        "clouds");
    clouds->mainTexture = engine::TextureKind::clouds;
    clouds->mainTextureScale = {5.0f, 1.5f};
    clouds->blend = engine::Blend::transparent;
    // The dome is 540 units away, well into the default fog range of 120 to 700, so fog would wash
    // the clouds out.
    clouds->fog = false;
    // The cameras look at the dome from inside, so its inner faces have to be drawn.
    clouds->doubleSided = true;
    engine::SceneObject* dome = looks::AddMesh(
        world, root, "CloudDome", looks::Cached("clouddome", [] { return shapes::Dome(kDomeRadius, 32, 8); }),
        clouds, {0.0f, -40.0f, 0.0f});
    auto* drift = dome->AddComponent<DomeTexture_Movement>();
    drift->rend = dome->GetComponent<engine::MeshRenderer>();
    drift->speed = 0.004f;
    // A dome over the whole land would otherwise count as something that shades it.
    dome->GetComponent<engine::MeshRenderer>()->castShadows = false;
}

// A three-bladed wind turbine; its rotor turns with the physics, so it stops with the game.
void turbine(engine::World& world, engine::SceneObject* parent, int index, glm::vec2 at, float heading) {
    // `at` is a point on the ground plan, so its y becomes the world's z.
    engine::SceneObject* o =
        Placed(world, parent, "Turbine" + std::to_string(index), {at.x, 0.0f, at.y}, heading);
    looks::AddMesh(
        world, o, "Tower", looks::Cached("turbine/tower", [] {
            engine::MeshBuilder b;
            // Shapes are centred on their own origin: a 34 high tower raised by 17 stands on the
            // ground, and the housing at 34.6 spans 33.7 to 35.5, closing over the tower's top.
            b.Append(shapes::Cylinder(0.9f, 34.0f, 10, palette::kOffWhite), looks::At({0, 17.0f, 0}));
            b.Append(shapes::Box({1.6f, 1.8f, 4.2f}, palette::kOffWhite), looks::At({0, 34.6f, -0.6f}));
            return b.Take();
        }));
    // The housing's front face is at z = -0.6 + 2.1 = 1.5, so a hub at 1.7 sits just ahead of it
    // and the blades turn clear of the tower.
    engine::SceneObject* rotor = looks::AddMesh(
        world, o, "Rotor",
        looks::Cached("turbine/rotor",
                      [] {
                          engine::MeshBuilder b;
                          b.Append(shapes::Sphere(0.8f, 10, 6, palette::kOffWhite), glm::mat4(1.0f));
                          // The right-hand matrix acts first: each 14 long blade is moved out to
                          // span 0.2 to 14.2 from the hub, then turned by 0, 120 or 240 degrees.
                          // Swapping the two would leave all three blades pointing up from the
                          // hub's top.
                          for (int blade = 0; blade < 3; ++blade)
                              b.Append(shapes::Box({0.9f, 14.0f, 0.25f}, palette::kOffWhite),
                                       looks::Turned({0, 0, 0}, {0.0f, 0.0f, 120.0f * float(blade)}) *
                                           looks::At({0, 7.2f, 0}));
                          return b.Take();
                      }),
        looks::Painted(), {0.0f, 34.6f, 1.7f});
    auto* spin = rotor->AddComponent<RotateAnyObject>();
    // Speeds cycle through 1.2, 1.35 and 1.5, so neighbouring turbines drift out of step.
    spin->Speed = 1.2f + 0.15f * float(index % 3);
    spin->z = true;
    // A different starting angle for each turbine, such as 74 degrees for index 2, keeps the
    // rotors from lining up at the start.
    rotor->transform().Rotate({0, 0, 1}, 37.0f * float(index));
}

void windFarm(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* farm = world.CreateObject("WindFarm", root);
    const glm::vec2 spots[] = {{-318.0f, -250.0f}, {-300.0f, -300.0f}, {-250.0f, -322.0f},
                               {-318.0f, 250.0f},  {-300.0f, 300.0f},  {150.0f, 322.0f}};
    int i = 0;
    for (glm::vec2 at : spots) {
        // The index gives the turbine its name, its speed and its starting angle, so reordering
        // the spots changes how each one turns.
        turbine(world, farm, i, at, 35.0f);
        ++i;
    }
}

// A sign on a mast that winds up to a slow steady turn.
void plazaSign(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o =
        Piece(world, root, "SignMast", "plaza/mast",
              [] { return shapes::Cylinder(0.25f, 9.0f, 8, palette::kCharcoal); }, {-40.0f, 4.5f, -250.0f});
    // The sign is a child of the mast, whose origin is at height 4.5. Its centre is therefore at
    // 4.5 + 5.7 = 10.2, and the 2.4 high board rests exactly on the mast's top at 9.
    engine::SceneObject* sign = looks::AddMesh(
        world, o, "TurningSign",
        looks::Cached("plaza/sign",
                      [] {
                          engine::MeshBuilder b;
                          b.Append(shapes::Box({6.0f, 2.4f, 0.4f}, palette::kAccent), glm::mat4(1.0f));
                          // The pale panel is 0.1 deeper than the board, so it stands out 0.05 on
                          // both faces and leaves a 0.3 wide coloured rim. With equal depths the
                          // two faces would flicker.
                          b.Append(shapes::Box({5.4f, 1.8f, 0.5f}, palette::kOffWhite), glm::mat4(1.0f));
                          return b.Take();
                      }),
        looks::Painted(), {0.0f, 5.7f, 0.0f});
    auto* turn = sign->AddComponent<Rotator_r>();
    turn->speed = 1.5f;
    // The curve climbs from 0 at time 0 to 1 at time 4, which gives the wind-up.
    turn->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 1.0f);
}

// The harbour: a radar sweeping above the quay and wind vanes on the bollard line, swinging as the wind
// veers and settles.
void harbour(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("HarbourMotion", root);
    // Mast and poles stand 3 units inland of the water's edge and follow it if the layout moves
    // it.
    const float x = main_world::kWaterEdge - 3.0f;
    Piece(world, o, "RadarMast", "harbour/mast",
          [] { return shapes::Cylinder(0.3f, 14.0f, 8, palette::kOffWhite); }, {x, 7.0f, -196.0f});
    engine::SceneObject* radar =
        looks::AddMesh(world, o, "Radar",
                       looks::Cached("harbour/radar",
                                     [] {
                                         return shapes::Box({5.0f, 0.5f, 0.6f}, palette::kCharcoal);
                                     }),
                       looks::Painted(), {x, 14.4f, -196.0f});
    auto* sweep = radar->AddComponent<Object_Rotation>();
    sweep->speed = 60.0f;
    sweep->y = true;
    for (int i = 0; i < 3; ++i) {
        // The poles stand at z = 60, 90 and 120.
        const glm::vec3 at{x, 0.0f, 60.0f + 30.0f * float(i)};
        Piece(
            world, o, "FlagPole" + std::to_string(i), "harbour/flagpole",
            [] { return shapes::Cylinder(0.08f, 8.0f, 6, palette::kOffWhite); }, at + glm::vec3(0, 4.0f, 0));
        // The vane is 1 high and centred at 7.4, so it spans 6.9 to 7.9, just under the top of the
        // 8 high pole.
        engine::SceneObject* flag =
            looks::AddMesh(world, o, "WindVane" + std::to_string(i),
                           looks::Cached("harbour/flag",
                                         [] {
                                             return shapes::Box({0.05f, 1.0f, 1.6f}, palette::kRed);
                                         }),
                           looks::Painted(), at + glm::vec3(0, 7.4f, 0));
        auto* vane = flag->AddComponent<Rotator_r>();
        vane->speed = 0.9f;
        // The values change sign from key to key, so the vane swings back and forth; the gaps of
        // 14, 16, 22 and 28 grow, and the last value is small.
        for (glm::vec2 key : {glm::vec2(0, 0.8f), {14, -0.6f}, {30, 0.7f}, {52, -0.4f}, {80, 0.15f}})
            vane->curve.AddKey({key.x, key.y});
        // Starting at times 0, 9 and 18 puts the three vanes at different points of the same
        // curve, so they do not swing together.
        vane->time = 9.0f * float(i);
    }
}

} // namespace

engine::SceneObject* Build(engine::World& world) {
    engine::SceneObject* root = world.CreateObject("Ambient");
    cloudDome(world, root);
    windFarm(world, root);
    plazaSign(world, root);
    harbour(world, root);
    return root;
}

} // namespace main_ambient
