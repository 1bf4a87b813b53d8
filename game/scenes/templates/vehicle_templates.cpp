// The player's trucks, the trailers and the helicopters of the transport scene, registered as
// templates: the physics from the vehicles file, the drawn model on top, and the game's components.
#include "engine/audio/audio_source.h"
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/animator.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/cars/engine_sound.h"
#include "game/scenes/templates/CouplingRearm.h"
#include "game/scenes/templates/RideWithShip.h"
#include "game/scenes/templates/RotorSpin.h"
#include "game/scenes/templates/looks.h"
#include "game/scenes/templates/transport_models.h"
#include "game/scenes/templates/transport_templates.h"
#include "game/transport/Collision_Controller.h"
#include "game/transport/LifterDown.h"
#include "game/transport/Mission_Path_Follower.h"
#include "game/transport/PlayerVehicle.h"
#include "game/transport/Trailer_Connector.h"

#include <string>

namespace {

namespace palette = engine::palette;
using transport_models::TrailerLook;

// What every vehicle the player drives in the transport scene carries.
void makeDriveable(engine::World& world, engine::SceneObject* vehicle, bool flying) {
    vehicle->AddComponent<PlayerVehicle>()->flying = flying;
    vehicle->AddComponent<Collision_Controller>();
    auto* follower = vehicle->AddComponent<Mission_Path_Follower>();
    follower->checkPointAudioSource = looks::AddSound(world, vehicle, "CheckPointSound", "checkpoint");
}

// Hands EngineSound the very source that plays the hum, as the vehicle carries other sounds too,
// such as the checkpoint's.
void addEngineHum(engine::World& world, engine::SceneObject* vehicle, float volume) {
    auto* hum = looks::AddSound(world, vehicle, "EngineSound", "engine_hum", true, volume);
    hum->playOnAwake = true;
    vehicle->AddComponent<EngineSound>()->source = hum;
}

// The index counts from 0 and the names from 1, so index 0 looks up AmericanTruck1 in the vehicles
// file. If the file has no such entry, this logs an error and returns null, which the caller must
// expect.
engine::SceneObject* buildTruck(engine::World& world, int index) {
    const std::string name = "AmericanTruck" + std::to_string(index + 1);
    const engine::VehicleTuning* tuning = engine::VehicleCatalog::Current().Vehicle(name);
    if (!tuning) {
        engine::Log::Error("truck template " + name + ": the vehicles file has no truck of that name");
        return nullptr;
    }
    engine::SceneObject* truck = engine::BuildVehicle(world, *tuning, name);
    truck->setTag("Truck");
    // The root and the body carry different tags, so a check by tag gets a different answer
    // depending on which of the two it is given.
    if (engine::SceneObject* body = truck->FindChild("Body")) body->setTag("Car");
    const auto style = transport_models::TruckStyleOf(index);
    engine::SceneObject* model =
        looks::AddMesh(world, truck, "Model", looks::Cached("truck" + std::to_string(index), [&] {
                           return transport_models::TruckBody(*tuning, style);
                       }));
    auto* controller = truck->GetComponent<engine::VehicleController>();
    // The drawn wheels go under the model but are matched to the controller's wheels. Both lists
    // stem from the same tuning, so they belong together.
    looks::AddWheels(world, model, tuning->wheels, controller->wheels, "truckwheel");

    makeDriveable(world, truck, false);
    // The third body box is taken as the bonnet, so the order of boxes in the vehicles file
    // matters. The lights go 0.2 ahead of its front face: a box centred at z 2.0 and 1.6 long puts
    // them at 2.0 + 0.8 + 0.2 = 3.0. A truck with fewer boxes gets no headlights.
    if (tuning->body.size() > 2) {
        const engine::BoxTuning& bonnet = tuning->body[2];
        looks::AddHeadlights(world, truck,
                             {0.0f, bonnet.center.y, bonnet.center.z + bonnet.size.z * 0.5f + 0.2f}, 40.0f);
    }
    addEngineHum(world, truck, 0.4f);
    if (engine::SceneObject* connector = truck->FindChild("Connector")) {
        auto* hitch = connector->AddComponent<Trailer_Connector>();
        // The coupling sound sits on the truck itself: the trigger switches off as it couples.
        hitch->audioSource = looks::AddSound(world, truck, "CouplingSound", "coupling");
        // This too sits on the truck, so it stays active even if the connector object is switched
        // off.
        truck->AddComponent<CouplingRearm>()->connector = connector;
    }
    return truck;
}

// One row for each trailer template. The path is both the name it is registered under and the key
// of its mesh, so it must be unique; the tuning names an entry in the vehicles file and may be
// shared.
struct TrailerKind {
    const char* path;
    const char* tuning;
    TrailerLook look;
    glm::vec4 paint;
};

// The car carrier and the double-decker share the CarTrailer tuning, and so the same physics. They
// differ in look, in paint and in whether the lifters stay on.
constexpr TrailerKind kTrailers[] = {
    {"Trailers/Flatbed", "Flatbed", TrailerLook::flatbed, palette::kBrick},
    {"Trailers/CarCarrier", "CarTrailer", TrailerLook::carCarrier, palette::kYellow},
    {"Trailers/DoubleDecker", "CarTrailer", TrailerLook::doubleDecker, palette::kOrange},
    {"Trailers/IronTrailer", "IronTrailer", TrailerLook::ironLoad, palette::kCharcoal},
    {"Trailers/Container", "Container", TrailerLook::container, palette::kTeal},
};

// The double-decker's rear lifter: a car that rolls onto it is held on the platform while the
// platform settles (its animator's "open").
void makeLifter(engine::World& world, engine::SceneObject* lifter) {
    looks::AddMesh(world, lifter, "Plate", looks::Cached("lifterplate", [] {
                       return transport_models::LifterPlate(palette::kCharcoal);
                   }));
    // A trigger reports a car without blocking it. At 1.2 high and centred at 0.7, it covers the
    // space from 0.1 to 1.3 above the lifter's origin.
    auto* trigger = lifter->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2.2f, 1.2f, 2.8f};
    trigger->center = {0.0f, 0.7f, 0.0f};
    // Built on the first call and shared by every lifter after that, so a change made to it
    // through one lifter would reach them all.
    static const engine::AnimatorControllerPtr controller = [] {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "LifterOpen";
        // The plate dips by 0.08 in 0.6 seconds and is back at its starting height at 1.2. The
        // clip finds it by the name Plate, given to the mesh above.
        clip->Move("Plate", {{0.0f, {0, 0, 0}}, {0.6f, {0, -0.08f, 0}}, {1.2f, {0, 0, 0}}});
        auto c = std::make_shared<engine::AnimatorController>("Lifter");
        c->AddBool("open").AddState("Closed", nullptr).AddState("Open", clip);
        // This is the only transition, so clearing "open" does not take the lifter back to Closed.
        c->AddTransition("Closed", "Open", {{"open", engine::AnimatorCondition::Mode::If}});
        return c;
    }();
    auto* animator = lifter->AddComponent<engine::Animator>();
    animator->SetController(controller);
    lifter->AddComponent<LifterDown>()->ani = animator;
}

// Builds the physics from the tuning and then adds the look and the wheels. As with the trucks, a
// tuning that is not in the file gives a logged error and null.
engine::SceneObject* buildTrailer(engine::World& world, const TrailerKind& kind) {
    const engine::TrailerTuning* tuning = engine::VehicleCatalog::Current().Trailer(kind.tuning);
    if (!tuning) {
        engine::Log::Error(std::string("trailer template ") + kind.path +
                           ": the vehicles file has no trailer " + kind.tuning);
        return nullptr;
    }
    // The object is named after the tuning, not the path, so a car carrier and a double-decker are
    // both called CarTrailer and cannot be told apart by name.
    engine::SceneObject* trailer = engine::BuildTrailer(world, *tuning, kind.tuning);
    trailer->setTag("Trailer");
    if (engine::SceneObject* body = trailer->FindChild("Body")) body->setTag("Trailer");
    engine::SceneObject* model =
        looks::AddMesh(world, trailer, "Model", looks::Cached(kind.path, [&] {
                           return transport_models::TrailerBody(*tuning, kind.look, kind.paint);
                       }));
    auto* component = trailer->GetComponent<engine::Trailer>();
    looks::AddWheels(world, model, tuning->wheels, component->wheels, "trailerwheel");
    if (kind.look == TrailerLook::doubleDecker) {
        if (component->lifter) makeLifter(world, component->lifter.get());
        // The second lifter gets the same plate under the same key, but no trigger, animator or
        // LifterDown, so it does not react to a car.
        if (component->doubleDeckerLifter)
            looks::AddMesh(world, component->doubleDeckerLifter.get(), "Plate",
                           looks::Cached("lifterplate",
                                         [] { return transport_models::LifterPlate(palette::kCharcoal); }));
    } else {
        component->SwitchLiftersOff(); // the plain carrier and the others carry no lifters
    }
    return trailer;
}

// The position is relative to the helicopter. The rotor is returned so that the caller can pass it
// to RotorSpin.
engine::SceneObject* addRotor(engine::World& world, engine::SceneObject* heli, const char* name,
                              engine::MeshPtr mesh, glm::vec3 at) {
    return looks::AddMesh(world, heli, name, std::move(mesh), looks::Painted(), at);
}

// Builds both the helicopter the player flies and the dummy from one tuning. The flag goes on to
// the physics builder and here decides the paint, the mesh key and whether the vehicle follows the
// mission's checkpoints.
engine::SceneObject* buildHelicopter(engine::World& world, bool flyable) {
    const engine::HelicopterTuning* tuning = engine::VehicleCatalog::Current().Helicopter("Helicopter");
    if (!tuning) {
        engine::Log::Error("helicopter template: the vehicles file has no helicopter named Helicopter");
        return nullptr;
    }
    engine::SceneObject* heli = engine::BuildHelicopter(world, *tuning, flyable, "Helicopter");
    heli->setTag("Heli");
    // These are the colours of the first two aircraft in the showcase, so change them in both
    // places.
    const glm::vec4 paint = flyable ? palette::kOrange : palette::kNavy;
    // The colour is part of the mesh, so the two kinds need separate keys.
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
    // Added by hand instead of through makeDriveable, which would give the dummy a path follower
    // and a checkpoint sound as well.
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
    engine::SceneObject* heli = world.CreateObject("ShipHelicopter");
    looks::AddMesh(world, heli, "Model", looks::Cached("heli-ship", [] {
                       return transport_models::HelicopterLook(palette::kRed);
                   }));
    // No RotorSpin is added here, so these blades are not handed to anything that would turn them.
    addRotor(world, heli, "MainRotor",
             looks::Cached("rotor", [] { return engine::vehicles::Rotor(5.0f, 4); }),
             engine::vehicles::HelicopterRotorMast());
    heli->AddComponent<RideWithShip>();
    return heli;
}

// Registering only stores the builders. The vehicles file is consulted when a template is built,
// so a missing entry shows up then and not at start-up.
const bool registered = [] {
    // The index is captured by value, because the loop variable is gone by the time a builder
    // runs.
    for (int i = 0; i < transport_templates::kTruckCount; ++i)
        engine::TemplateCatalog::Register(transport_templates::TruckPath(i),
                                          [i](engine::World& world) { return buildTruck(world, i); });
    // Here the row is captured by reference, which holds because kTrailers lives as long as the
    // program. A table local to this function would leave the builders with dangling references.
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
// Adds 1 just as buildTruck does, so index 0 gives AmericanTrucks/AmericanTruck1. Registration
// uses this function too, so a path taken from here matches the registered one.
std::string TruckPath(int index) { return "AmericanTrucks/AmericanTruck" + std::to_string(index + 1); }
} // namespace transport_templates
