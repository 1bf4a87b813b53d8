// The traffic cars and pedestrians the traffic spawner makes ("traffic/NAME", "pedestrians/Male",
// "pedestrians/Female") with their looks, and the ferry that car-shifting missions load.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/traffic/traffic_builder.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/templates/transport_models.h"
#include "game/transport/BoatMap.h"
#include "game/transport/HeliCradle.h"

#include <array>
#include <string>

namespace {

namespace palette = engine::palette;
namespace shapes = engine::shapes;

// Matches the exact, case-sensitive model name. Of the six models registered below, only
// "Hatchback" has no case here and falls through to teal.
glm::vec4 paintOf(const std::string& model) {
    if (model == "Taxi") return palette::kYellow;
    if (model == "Bus") return palette::kRed;
    if (model == "Van") return palette::kOffWhite;
    if (model == "Pickup") return palette::kGreen;
    if (model == "Sedan") return palette::kNavy;
    return palette::kTeal;
}

// Returns null before anything is created in the world when the catalog has no tuning for this
// model, so a failed build leaves no half-made car behind.
engine::SceneObject* buildTrafficCar(engine::World& world, const std::string& model) {
    const engine::TrafficCarTuning* tuning = engine::VehicleCatalog::Current().trafficCar(model);
    if (!tuning) return nullptr;
    engine::SceneObject* car = engine::BuildTrafficCar(world, *tuning, model);
    // The key carries the model name because both the size and the paint of the mesh depend on it.
    // The lambda captures by reference, so it must run during this call and not be kept for later.
    looks::AddMesh(world, car, "Model", looks::Cached("traffic/" + model, [&] {
                       return transport_models::TrafficCarLook(*tuning, paintOf(model));
                   }));
    return car;
}

// The one flag picks the tuning, the object's name, the colours and the mesh key, so these have to
// be changed together. Missing tuning gives null before any object is made.
engine::SceneObject* buildPedestrian(engine::World& world, bool female) {
    const engine::PedestrianTuning* tuning =
        engine::VehicleCatalog::Current().pedestrian(female ? "Female" : "Male");
    if (!tuning) return nullptr;
    engine::SceneObject* person = engine::BuildPedestrian(
        world, *tuning, female ? "FemalePedestrain" : "Pedestrain", female ? "Female" : "Male");
    const glm::vec4 shirt = female ? palette::kPink : palette::kBlue;
    const glm::vec4 trousers = female ? palette::kPurple : palette::kNavy;
    // Treats 1.75 as the height of the unscaled figure and scales all three axes alike: a tuning
    // height of 2.1 gives 1.2, which widens the person as well.
    const float scale = tuning->height / 1.75f;
    // The key tells only female from male. That is enough as long as colours and scale depend on
    // nothing else; a look that varied from person to person would need a longer key.
    looks::AddMesh(world, person, "Model", looks::Cached(female ? "person/female" : "person/male", [&] {
                       engine::MeshBuilder b;
                       b.Append(engine::vehicles::Pedestrian(shirt, trousers),
                                looks::At({0, 0, 0}, 0.0f, glm::vec3(scale)));
                       return b.Take();
                   }));
    return person;
}

// Each call adds one more box collider to the same object, so a compound shape is built by calling
// it repeatedly.
void solid(engine::SceneObject* o, glm::vec3 size, glm::vec3 centre) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = centre;
    box->layer = engine::kLayerEnvironment;
}

// A roll-on ferry moored with its open side to the quay: a flat car deck level with the quay and a
// gangway across the gap, rails on the sea side and the ends, the bridge with its helideck astern.
engine::MeshData ferryMesh() {
    // Heights are measured from the quay: y = 0 is the level of the deck, and the hull hangs below
    // it.
    engine::MeshBuilder b;
    auto box = [&](glm::vec3 size, glm::vec3 centre, glm::vec4 colour) {
        b.Append(shapes::Box(size, colour), looks::At(centre));
    };
    // The layers overlap so that no two top faces coincide: the hull ends at y = -0.1, the red
    // band at -0.05 and the car deck at 0.02.
    box({18.0f, 5.0f, 70.0f}, {0, -2.6f, 0}, palette::kNavy);      // hull
    box({18.2f, 0.6f, 70.2f}, {0, -0.35f, 0}, palette::kRed);      // boot top
    box({17.6f, 0.1f, 69.6f}, {0, -0.03f, 0}, palette::kConcrete); // car deck
    // The base radius of 9 is half the hull's width of 18, and z = 35 is the hull's front end. The
    // quarter turn about X lays the cone's axis along Z.
    b.Append(shapes::Cone(9.0f, 12.0f, 12, palette::kNavy),
             looks::Turned({0, -2.6f, 35.0f}, {90.0f, 0, 0}, {1.0f, 1.0f, 0.42f}));
    // Rail centres are inset by half their 0.3 thickness, which puts the outer faces flush with
    // the hull at x = 9 and z = 35. The -X side gets no rail because the gangway joins there.
    box({0.3f, 1.2f, 70.0f}, {8.85f, 0.6f, 0}, palette::kOffWhite);      // sea-side rail
    box({18.0f, 1.2f, 0.3f}, {0, 0.6f, 34.85f}, palette::kOffWhite);     // bow rail
    box({14.0f, 8.0f, 10.0f}, {1.5f, 4.0f, -29.5f}, palette::kOffWhite); // bridge
    box({14.2f, 1.2f, 0.1f}, {1.5f, 6.6f, -24.45f}, palette::kGlass);
    // The slab rests on the bridge roof at y = 8.0 and ends at 8.2; the yellow ring is placed just
    // above that to stay visible.
    box({12.0f, 0.2f, 10.0f}, {1.5f, 8.1f, -29.5f}, palette::kCharcoal); // helideck
    b.Append(shapes::Ring(3.0f, 3.4f, 24, palette::kYellow), looks::At({1.5f, 8.22f, -29.5f}));
    b.Append(shapes::Cylinder(1.2f, 5.0f, 10, palette::kRed), looks::At({6.0f, 10.5f, -32.0f})); // funnel
    // Spans x from -14 to -7, so it reaches 2 m in over the hull's edge at -9 and leaves no gap to
    // fall through. Its top is at y = 0, level with the deck collider.
    box({7.0f, 0.3f, 40.0f}, {-10.5f, -0.15f, 5.0f}, palette::kAsphalt); // gangway to the quay
    for (int i = 0; i < 4; ++i)
        box({0.15f, 0.02f, 5.0f}, {2.0f * float(i) - 1.0f, 0.03f, 5.0f}, palette::kWhite); // lane marks
    return b.Take();
}

// The deck colliders repeat the sizes and centres of boxes in ferryMesh, so a change to one needs
// the same change in the other.
engine::SceneObject* buildFerry(engine::World& world) {
    engine::SceneObject* ship = world.CreateObject("Ferry");
    ship->setTag("Ship");
    ship->AddComponent<BoatMap>();
    auto* mark = ship->AddComponent<engine::MiniMapMarker>();
    mark->icon = "ship";
    mark->color = palette::kNavy;
    mark->rotates = true;
    looks::AddMesh(world, ship, "Model", looks::Cached("ferry", ferryMesh));
    engine::SceneObject* deck = world.CreateObject("Deck", ship);
    // Only the top metre of the hull is solid here: the box runs from y = -1 to 0.
    solid(deck, {18.0f, 1.0f, 70.0f}, {0, -0.5f, 0});
    solid(deck, {7.0f, 0.3f, 40.0f}, {-10.5f, -0.15f, 5.0f});
    solid(deck, {0.3f, 1.2f, 70.0f}, {8.85f, 0.6f, 0});
    solid(deck, {18.0f, 1.2f, 0.3f}, {0, 0.6f, 34.85f});
    solid(deck, {14.0f, 8.0f, 10.0f}, {1.5f, 4.0f, -29.5f});
    // Gets no mesh or collider here; it marks a spot, the middle of the drawn helideck's upper
    // face (8.1 + 0.1).
    engine::SceneObject* helideck = world.CreateObject("Helideck", ship);
    helideck->transform().setLocalPosition({1.5f, 8.2f, -29.5f});
    return ship;
}

// A parked truck with a flat bed that a helicopter can land on and be strapped to. It stands with
// its brakes on; nobody drives it.
engine::SceneObject* buildHeliTransporter(engine::World& world) {
    // Without this catalog entry the function returns null and creates nothing.
    const engine::VehicleTuning* tuning = engine::VehicleCatalog::Current().vehicle("AmericanTruck9");
    if (!tuning) return nullptr;
    engine::SceneObject* truck = engine::BuildVehicle(world, *tuning, "HeliTransporter");
    // BuildVehicle must have added the controller, since it is used without a check here and again
    // for the wheels.
    auto* controller = truck->GetComponent<engine::VehicleController>();
    controller->inputSource = engine::VehicleInputSource::none;
    engine::SceneObject* model =
        looks::AddMesh(world, truck, "Model", looks::Cached("transportertruck", [&] {
                           return transport_models::TruckBody(*tuning, transport_models::TruckStyleOf(4));
                       }));
    looks::AddWheels(world, model, tuning->wheels, controller->wheels, "truckwheel");
    // The child is optional, hence the test before it is switched off.
    if (engine::SceneObject* connector = truck->FindChild("Connector")) connector->SetActive(false);
    engine::SceneObject* bed = world.CreateObject("Bed", truck);
    // With a slab 0.25 thick, the surface to land on lies at y = 1.725 in the truck's space.
    bed->transform().setLocalPosition({0.0f, 1.6f, -2.4f});
    looks::AddMesh(
        world, bed, "Model", looks::Cached("transporterbed", [] {
            engine::MeshBuilder b;
            b.Append(shapes::Box({3.0f, 0.25f, 6.4f}, palette::kCharcoal), glm::mat4(1.0f));
            // The stripes' undersides sit exactly on the slab's top, 0.125 above its centre.
            b.Append(shapes::Box({3.0f, 0.03f, 0.3f}, palette::kYellow), looks::At({0, 0.14f, 3.0f}));
            b.Append(shapes::Box({3.0f, 0.03f, 0.3f}, palette::kYellow), looks::At({0, 0.14f, -3.0f}));
            return b.Take();
        }));
    auto* deck = bed->AddComponent<engine::BoxCollider>();
    deck->size = {3.0f, 0.25f, 6.4f};
    deck->layer = engine::kLayerVehicle;
    // The trigger reaches 0.2 past the slab on each side and from 0.05 to 2.55 above its centre,
    // so it overlaps whatever stands on the bed without blocking it.
    auto* strap = bed->AddComponent<engine::BoxCollider>();
    strap->isTrigger = true;
    strap->size = {3.4f, 2.5f, 6.8f};
    strap->center = {0.0f, 1.3f, 0.0f};
    bed->AddComponent<HeliCradle>()->transporter = truck;
    return truck;
}

// Initialising this constant runs the registrations during static initialisation, so they must not
// rely on other files' globals being ready. They only store functions; objects are built when a
// template is used.
const bool registered = [] {
    // The traffic cars of the vehicles file; the tuning is read when a car is made.
    for (const char* model : {"Hatchback", "Sedan", "Taxi", "Pickup", "Van", "Bus"}) {
        // Captured by value below, because the stored function outlives this pass of the loop.
        const std::string name = model;
        engine::TemplateCatalog::Register("traffic/" + name,
                                          [name](engine::World& w) { return buildTrafficCar(w, name); });
    }
    engine::TemplateCatalog::Register("pedestrians/Male",
                                      [](engine::World& w) { return buildPedestrian(w, false); });
    engine::TemplateCatalog::Register("pedestrians/Female",
                                      [](engine::World& w) { return buildPedestrian(w, true); });
    engine::TemplateCatalog::Register("Props/Ferry", buildFerry);
    engine::TemplateCatalog::Register("Props/HeliTransporter", buildHeliTransporter);
    return true;
}();

} // namespace
