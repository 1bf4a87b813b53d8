// The player's trucks, the trailers and the helicopters of the transport scene, registered as
// templates: the physics from the vehicles file, the drawn model on top, and the game's components.
#include "engine/audio/audio_source.h"
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/animator.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/templates/transport_models.h"
#include "game/scenes/kit/templates/transport_templates.h"
#include "game/transport/Collision_Controller.h"
#include "game/transport/CouplingRearm.h"
#include "game/transport/LifterDown.h"
#include "game/transport/LifterPlatform.h"
#include "game/transport/Mission_Path_Follower.h"
#include "game/transport/PlayerVehicle.h"
#include "game/transport/RideWithShip.h"
#include "game/transport/Trailer_Connector.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/RotorSpin.h"
#include "game/world/RotateFan.h"

#include <string>

namespace {

namespace palette = engine::palette;
using transport_models::TrailerLook;

constexpr float kLifterDrop = 0.45f; // metres the double-decker's lifter goes down

// What every vehicle the player drives in the transport scene carries.
void makeDriveable(engine::World& world, engine::SceneObject* vehicle, bool flying) {
    // The flag tells ground vehicles from aircraft, and buildTruck passes false. The helicopters
    // do not come through here: buildHelicopter adds the same components itself, because its load
    // form must go without the Mission_Path_Follower.
    vehicle->AddComponent<PlayerVehicle>()->flying = flying;
    vehicle->AddComponent<Collision_Controller>();
    auto* follower = vehicle->AddComponent<Mission_Path_Follower>();
    follower->checkPointAudioSource = looks::AddSound(world, vehicle, "CheckPointSound", "checkpoint");
}

// The source is set to start by itself and is then handed to EngineSound, so the component works
// on the one hum that is already on the vehicle rather than on a second sound.
void addEngineHum(engine::World& world, engine::SceneObject* vehicle, float volume) {
    auto* hum = looks::AddSound(world, vehicle, "EngineSound", "engine_hum", true, volume);
    hum->playOnAwake = true;
    vehicle->AddComponent<EngineSound>()->source = hum;
}

// The cooling fan on the back of the cab: it turns as the truck moves and stands still when it stops.
void addCoolingFan(engine::World& world, engine::SceneObject* truck, const engine::VehicleTuning& tuning,
                   const transport_models::TruckStyle& style) {
    // The body boxes are read by position: index 1 is taken as the cab here and index 2 as the
    // bonnet in buildTruck. A tuning with fewer boxes still gives a truck, only without the fan or
    // the headlights, so reordering the boxes in the vehicles file moves both.
    if (tuning.body.size() < 2) return;
    const engine::BoxTuning& cab = tuning.body[1];
    // The cab's rear face is its centre less half its length; a sleeper pushes the fan another
    // metre back, and 0.12 keeps it clear of the wall. A cab centred at z 2.0 and 2.0 long puts
    // the fan at 0.88, or at -0.12 with a sleeper.
    const glm::vec3 at{0.0f, cab.center.y + 0.15f,
                       cab.center.z - cab.size.z * 0.5f - (style.sleeper ? 1.0f : 0.0f) - 0.12f};
    // The mesh key is the same for every truck, so the shape must not depend on the tuning or the
    // style; what differs from truck to truck goes into the position only.
    engine::SceneObject* housing = looks::AddMesh(
        world, truck, "FanHousing",
        looks::Cached("truck/fanhousing",
                      [] { return engine::shapes::Ring(0.42f, 0.52f, 20, palette::kCharcoal); }),
        looks::Painted(), at, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    engine::SceneObject* blades = looks::AddMesh(
        world, truck, "CoolingFan",
        looks::Cached("truck/fan",
                      [] {
                          engine::MeshBuilder b;
                          b.Append(engine::shapes::Cylinder(0.09f, 0.1f, 8, palette::kCharcoal),
                                   looks::Turned({0, 0, 0}, {90.0f, 0.0f, 0.0f}));
                          // Five blades at 72 degrees make the full circle. The right-hand
                          // transform applies first: it pitches the blade by 25 degrees and moves
                          // it 0.22 out, and only then is it swung around z. A blade 0.4 long thus
                          // reaches from 0.02 to 0.42, which is the inner radius of the housing.
                          for (int blade = 0; blade < 5; ++blade)
                              b.Append(engine::shapes::Box({0.14f, 0.4f, 0.03f}, palette::kStone),
                                       looks::Turned({0, 0, 0}, {0.0f, 0.0f, 72.0f * float(blade)}) *
                                           looks::Turned({0, 0.22f, 0}, {0.0f, 25.0f, 0.0f}));
                          return b.Take();
                      }),
        looks::Painted(), at - glm::vec3(0.0f, 0.0f, 0.02f));
    housing->GetComponent<engine::MeshRenderer>()->castShadows = false;
    auto* fan = blades->AddComponent<RotateFan>();
    fan->Speed = 0.25f;
    fan->z = true;
}

// The index counts from 0 and the names from 1, so index 0 builds "AmericanTruck1". The vehicles
// file is consulted when a truck is built, not when its template is registered; a name it lacks is
// logged and gives null.
engine::SceneObject* buildTruck(engine::World& world, int index) {
    const std::string name = "AmericanTruck" + std::to_string(index + 1);
    const engine::VehicleTuning* tuning = engine::VehicleCatalog::Current().vehicle(name);
    if (!tuning) {
        engine::Log::Error("truck template " + name + ": the vehicles file has no truck of that name");
        return nullptr;
    }
    // This has to come first, since the steps below look for the "Body" and "Connector" children
    // and the VehicleController that it makes.
    engine::SceneObject* truck = engine::BuildVehicle(world, *tuning, name);
    truck->setTag("Truck");
    // The root and its body carry different tags, so a test by tag depends on which of the two
    // objects it is given. On a trailer both are tagged alike.
    if (engine::SceneObject* body = truck->FindChild("Body")) body->setTag("Car");
    const auto style = transport_models::TruckStyleOf(index);
    // The mesh is shaped by this truck's tuning and style, so its key includes the index; one
    // shared key would give all the trucks the same body. The builder captures locals by reference
    // and is good only during this call.
    engine::SceneObject* model =
        looks::AddMesh(world, truck, "Model", looks::Cached("truck" + std::to_string(index), [&] {
                           return transport_models::TruckBody(*tuning, style);
                       }));
    auto* controller = truck->GetComponent<engine::VehicleController>();
    // The drawn wheels are hung on the model and matched with the controller's wheels, so both
    // must exist by now.
    looks::AddWheels(world, model, tuning->wheels, controller->wheels, "truckwheel");

    makeDriveable(world, truck, false);
    // The lamps go just ahead of the bonnet's front face: with a bonnet centred at z 3.0 and 1.6
    // long they sit at 3.0 + 0.8 + 0.2 = 4.0.
    if (tuning->body.size() > 2) {
        const engine::BoxTuning& bonnet = tuning->body[2];
        looks::AddHeadlights(world, truck,
                             {0.0f, bonnet.center.y, bonnet.center.z + bonnet.size.z * 0.5f + 0.2f}, 40.0f);
    }
    addEngineHum(world, truck, 0.4f);
    addCoolingFan(world, truck, *tuning, style);
    if (engine::SceneObject* connector = truck->FindChild("Connector")) {
        auto* hitch = connector->AddComponent<Trailer_Connector>();
        // The coupling sound sits on the truck itself: the trigger switches off as it couples.
        hitch->audioSource = looks::AddSound(world, truck, "CouplingSound", "coupling");
        // The rearm component also lives on the truck and only points at the connector, so it does
        // not go to sleep with the object it has to watch.
        truck->AddComponent<CouplingRearm>()->connector = connector;
    }
    return truck;
}

// One row of the trailer table. The path serves both as the template's name and as the key of its
// drawn mesh, so it must be unique. Several rows share a tuning, and it is the look, not the
// tuning, that decides how the trailer is made over and fitted out.
struct TrailerKind {
    const char* path;
    const char* tuning;
    TrailerLook look;
    glm::vec4 paint;
};

// The tuning a trailer is built from: the vehicles file's, or for the limousine carrier the car
// carrier's made over.
const engine::TrailerTuning* trailerTuning(const TrailerKind& kind) {
    // A missing tuning is passed on as null before anything is derived from it; buildTrailer
    // reports it together with the template's path.
    const engine::TrailerTuning* tuning = engine::VehicleCatalog::Current().trailer(kind.tuning);
    if (!tuning) return nullptr;
    if (kind.look == TrailerLook::limoCarrier) {
        // Made on the first request and kept for the life of the program, so the returned pointer
        // stays valid. Later calls get this same copy whatever tuning they looked up, which holds
        // because only one row has this look.
        static const engine::TrailerTuning limoCarrier = transport_models::LimoCarrierOf(*tuning);
        return &limoCarrier;
    }
    if (kind.look == TrailerLook::doubleDecker) {
        static const engine::TrailerTuning doubleDecker = transport_models::DoubleDeckerOf(*tuning);
        return &doubleDecker;
    }
    return tuning;
}

// The registration below keeps references to these rows, so the table must outlive the templates,
// as a constant at namespace scope does. The yellow and the green car carrier differ only in path
// and paint; their separate paths keep their meshes apart.
constexpr TrailerKind kTrailers[] = {
    {"Trailers/Flatbed", "Flatbed", TrailerLook::flatbed, palette::kBrick},
    {"Trailers/CarCarrier", "CarTrailer", TrailerLook::carCarrier, palette::kYellow},
    {"Trailers/DoubleDecker", "CarTrailer", TrailerLook::doubleDecker, palette::kOrange},
    {"Trailers/LimoCarrier", "CarTrailer", TrailerLook::limoCarrier, palette::kNavy},
    {"Trailers/IronTrailer", "IronTrailer", TrailerLook::ironLoad, palette::kCharcoal},
    {"Trailers/Container", "Container", TrailerLook::container, palette::kTeal},
    // The depot's two trailers.
    {"VehicleAssets/CarTrailer", "CarTrailer", TrailerLook::carCarrier, palette::kGreen},
    {"VehicleAssets/IronTrailer", "IronTrailer", TrailerLook::ironLoad, palette::kCharcoal},
};

// The double-decker's rear lifter: its platform is the last section of the lower deck. A vehicle that
// rolls onto it is held (LifterDown) while the platform goes down and comes back up; a vehicle
// standing on it rides down and up on its wheels. The platform hangs from the trailer itself,
// so that with the lifters switched off it stays in place as part of the deck.
void makeLifter(engine::World& world, engine::SceneObject* trailer, engine::SceneObject* lifter,
                const engine::TrailerTuning& tuning) {
    // The bed box gives the two edges the platform has to meet: its top is the centre plus half
    // the height, its rear end the centre less half the length.
    const engine::BoxTuning bed = transport_models::BedOf(tuning);
    const float deckTop = bed.center.y + bed.size.y * 0.5f;
    const float deckRear = bed.center.z - bed.size.z * 0.5f;
    // The plate is 0.15 thick, so a centre 0.075 below the deck leaves the two tops flush, and
    // half a plate's length behind the bed makes the edges touch. With the deck top at 1.0 the
    // plate's centre is at 0.925. A thicker floor box needs this offset changed too.
    const glm::vec3 rest{0.0f, deckTop - 0.075f, deckRear - transport_models::kLifterLength * 0.5f};
    lifter->transform().setLocalPosition(rest);
    // The solid box the lifter was built with gives way to the one on the plate, which moves with
    // the animation. This must happen before the trigger is added below, while the lookup can find
    // only the built box.
    if (auto* solid = lifter->GetComponent<engine::BoxCollider>()) solid->setEnabled(false);

    engine::SceneObject* plate = looks::AddMesh(
        world, trailer, "LifterPlate",
        looks::Cached("lifterplate", [] { return transport_models::LifterPlate(palette::kCharcoal); }),
        looks::Painted(), rest);
    auto* floor = plate->AddComponent<engine::BoxCollider>();
    floor->size = {2.3f, 0.15f, transport_models::kLifterLength};
    floor->layer = engine::kLayerVehicle;
    // The trigger stays on the lifter, which is not animated, so it keeps its place while the
    // plate sinks. It covers heights 0.1 to 1.3 above the plate's resting centre, just clear of
    // the plate's top at 0.075, and ends 0.2 short of the plate at front and back, so a vehicle
    // must be well onto the platform to touch it.
    auto* trigger = lifter->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2.2f, 1.2f, transport_models::kLifterLength - 0.4f};
    trigger->center = {0.0f, 0.7f, 0.0f};

    // Down, a moment there, and up again, all within the three seconds the lifter holds the vehicle.
    // It goes no lower than a wheel can climb back from, so a vehicle that drives on while held
    // rolls up onto the deck rather than under it.
    static const engine::AnimatorControllerPtr controller = [rest] {
        // The controller is made once, with the rest position of the first double-decker, and
        // shared by later ones. That works because they are all built from the same kept tuning
        // and so have the same rest position.
        const glm::vec3 down = rest - glm::vec3(0.0f, kLifterDrop, 0.0f);
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "LifterOpen";
        // The plate waits 0.4 s, sinks 0.45 m in 0.9 s, stays down for 0.6 s and is level again at
        // 2.8 s, leaving 0.2 s of the three-second hold. The track finds the plate by name, so the
        // name must match the object made above and the animator must sit on the trailer, the
        // plate's parent.
        clip->Move("LifterPlate", {{0.0f, rest}, {0.4f, rest}, {1.3f, down}, {1.9f, down}, {2.8f, rest}});
        auto c = std::make_shared<engine::AnimatorController>("Lifter");
        // "Closed" has no clip and moves nothing; it can do without one because the "Open" clip
        // ends with the plate back at rest.
        c->AddBool("open").AddState("Closed", nullptr).AddState("Open", clip);
        c->AddTransition("Closed", "Open", {{"open", engine::AnimatorCondition::Mode::If}});
        c->AddTransition("Open", "Closed", {{"open", engine::AnimatorCondition::Mode::IfNot}});
        return c;
    }();
    auto* animator = trailer->AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime; // in step with the real-time hold
    animator->SetController(controller);
    // Both lifter components get the same animator, so they act on one "open" flag and one plate.
    lifter->AddComponent<LifterDown>()->ani = animator;
    lifter->AddComponent<LifterPlatform>()->animator = animator;
}

engine::SceneObject* buildTrailer(engine::World& world, const TrailerKind& kind) {
    const engine::TrailerTuning* tuning = trailerTuning(kind);
    if (!tuning) {
        engine::Log::Error(std::string("trailer template ") + kind.path +
                           ": the vehicles file has no trailer " + kind.tuning);
        return nullptr;
    }
    engine::SceneObject* trailer = engine::BuildTrailer(world, *tuning, tuning->name);
    trailer->setTag("Trailer");
    if (engine::SceneObject* body = trailer->FindChild("Body")) body->setTag("Trailer");
    // The mesh depends on look and paint as well as on the tuning, so it is kept under the
    // template's path; the tuning's name would mix up the four trailers built from "CarTrailer".
    engine::SceneObject* model =
        looks::AddMesh(world, trailer, "Model", looks::Cached(kind.path, [&] {
                           return transport_models::TrailerBody(*tuning, kind.look, kind.paint);
                       }));
    auto* component = trailer->GetComponent<engine::Trailer>();
    looks::AddWheels(world, model, tuning->wheels, component->wheels, "trailerwheel");
    if (kind.look == TrailerLook::doubleDecker) {
        // Only the rear lifter is made to move. The upper one just gets a plate to be seen, under
        // the same mesh key as in makeLifter, so both builders must go on describing the same
        // plate.
        if (component->lifter) makeLifter(world, trailer, component->lifter.get(), *tuning);
        if (component->doubleDeckerLifter)
            looks::AddMesh(world, component->doubleDeckerLifter.get(), "Plate",
                           looks::Cached("lifterplate",
                                         [] { return transport_models::LifterPlate(palette::kCharcoal); }));
    } else {
        component->SwitchLiftersOff(); // the plain carrier and the others carry no lifters
    }
    return trailer;
}

// Each rotor is an object of its own rather than part of the hull's mesh, so that it can turn
// while the hull stays still.
engine::SceneObject* addRotor(engine::World& world, engine::SceneObject* heli, const char* name,
                              engine::MeshPtr mesh, glm::vec3 at) {
    return looks::AddMesh(world, heli, name, std::move(mesh), looks::Painted(), at);
}

// One builder for the flown helicopter and the one carried as a load. The flag is passed on to the
// physics builder, picks the paint and decides on the mission follower; the name and the tag are
// the same for both.
engine::SceneObject* buildHelicopter(engine::World& world, bool flyable) {
    const engine::HelicopterTuning* tuning = engine::VehicleCatalog::Current().helicopter("Helicopter");
    if (!tuning) {
        engine::Log::Error("helicopter template: the vehicles file has no helicopter named Helicopter");
        return nullptr;
    }
    engine::SceneObject* heli = engine::BuildHelicopter(world, *tuning, flyable, "Helicopter");
    heli->setTag("Heli");
    const glm::vec4 paint = flyable ? palette::kOrange : palette::kNavy;
    // The paint is part of the mesh, so each colour needs its own key. With one key, whichever
    // form was built first would colour the other.
    looks::AddMesh(world, heli, "Model", looks::Cached(flyable ? "heli" : "heli-dummy", [&] {
                       return transport_models::HelicopterLook(paint);
                   }));
    auto* spin = heli->AddComponent<RotorSpin>();
    spin->mainRotor = addRotor(world, heli, "MainRotor",
                               looks::Cached("rotor", [] { return engine::vehicles::Rotor(5.0f, 4); }),
                               engine::vehicles::HelicopterRotorMast());
    spin->tailRotor = addRotor(world, heli, "TailRotor",
                               looks::Cached("tailrotor", [] { return engine::vehicles::Rotor(0.8f, 2); }),
                               {0.35f, 1.7f, -5.4f});
    spin->sound = looks::AddSound(world, heli, "RotorSound", "rotor", true, 0.6f);
    // The load form gets these two as well, so finding a PlayerVehicle on a helicopter does not
    // show that it can be flown.
    heli->AddComponent<PlayerVehicle>()->flying = true;
    heli->AddComponent<Collision_Controller>();
    if (flyable) {
        auto* follower = heli->AddComponent<Mission_Path_Follower>();
        follower->checkPointAudioSource = looks::AddSound(world, heli, "CheckPointSound", "checkpoint");
    }
    return heli;
}

// A helicopter standing on a ship's deck, for show; it leaves with the ship.
engine::SceneObject* buildShipHelicopter(engine::World& world) {
    // Made as a bare object rather than through BuildHelicopter, so it needs nothing from the
    // vehicles file and cannot fail for want of a tuning. It has no RotorSpin, so its rotor is
    // simply part of the display.
    engine::SceneObject* heli = world.CreateObject("ShipHelicopter");
    looks::AddMesh(world, heli, "Model", looks::Cached("heli-ship", [] {
                       return transport_models::HelicopterLook(palette::kRed);
                   }));
    addRotor(world, heli, "MainRotor",
             looks::Cached("rotor", [] { return engine::vehicles::Rotor(5.0f, 4); }),
             engine::vehicles::HelicopterRotorMast());
    heli->AddComponent<RideWithShip>();
    return heli;
}

// Runs while the program's globals are being set up. It only hands over the builders; the vehicles
// file is first needed when a template is built. The value itself carries no information.
const bool registered = [] {
    // The index is captured by value, because the loop variable is gone by the time a truck is
    // built. The trailers below can capture by reference, as their rows are permanent.
    for (int i = 0; i < transport_templates::kTruckCount; ++i)
        engine::TemplateCatalog::Register(transport_templates::TruckPath(i),
                                          [i](engine::World& world) { return buildTruck(world, i); });
    for (const TrailerKind& kind : kTrailers)
        engine::TemplateCatalog::Register(
            kind.path, [&kind](engine::World& world) { return buildTrailer(world, kind); });
    engine::TemplateCatalog::Register("Helicopters/Helicopter",
                                      [](engine::World& w) { return buildHelicopter(w, true); });
    engine::TemplateCatalog::Register("Helicopters/DummyHelicopter",
                                      [](engine::World& w) { return buildHelicopter(w, false); });
    engine::TemplateCatalog::Register("Helicopters/ShipHelicopter", buildShipHelicopter);
    return true;
}();

} // namespace

namespace transport_templates {
// The part after the slash must stay the name buildTruck makes for the same index. Valid indices
// run from 0 to kTruckCount - 1, so 8 gives "AmericanTrucks/AmericanTruck9".
std::string TruckPath(int index) { return "AmericanTrucks/AmericanTruck" + std::to_string(index + 1); }
} // namespace transport_templates
