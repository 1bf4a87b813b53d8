// The cars of the four transport modes (sports cars, limousines, motorbikes, pet vans) in the four
// forms the missions use: driven (Cars/), left in a bay (Parked/), riding on a carrier (Carrier/)
// and hanging under a helicopter (Slung/); and the dog kennels of the dog missions.
#include "engine/audio/audio_source.h"
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/templates/rider_rig.h"
#include "game/scenes/kit/templates/transport_models.h"
#include "game/scenes/kit/templates/transport_templates.h"
#include "game/transport/Car_Arrow.h"
#include "game/transport/Collision_Controller.h"
#include "game/transport/Mission_Path_Follower.h"
#include "game/transport/PlayerVehicle.h"
#include "game/transport/Rope_Renderer.h"
#include "game/vehicles/EngineSound.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace palette = engine::palette;

// Chooses the mesh builder, and whether a rider is put on top.
enum class Body { car, bike, petVan };

// One row of the car table. `name` goes into the mesh key and the template names, so it must be
// unique, while several rows may share a `tuning` and differ only in paint, as the limousines do.
struct CarKind {
    const char* name;
    const char* tuning;
    Body body;
    glm::vec4 paint;
};

// A new row is enough to get all four forms, as the registration below loops over this table. The
// array has static storage, which the registered functions rely on: they keep references to its
// rows.
constexpr CarKind kCars[] = {
    {"SportsCar1", "car7", Body::car, palette::kRed},
    {"SportsCar2", "car8", Body::car, palette::kYellow},
    {"SportsCar3", "car9", Body::car, palette::kBlue},
    {"SportsCar4", "car5", Body::car, palette::kOrange},
    {"Limousine1", "Limousine", Body::car, palette::kCharcoal},
    {"Limousine2", "Limousine", Body::car, palette::kOffWhite},
    {"Limousine3", "Limousine", Body::car, palette::kNavy},
    {"Motorbike1", "Motorcycle", Body::bike, palette::kRed},
    {"Motorbike2", "Motorcycle", Body::bike, palette::kGreen},
    {"Motorbike3", "Motorcycle", Body::bike, palette::kBlue},
    // Low enough to ride a carrier's lower deck under the upper one.
    {"PetVan1", "car2", Body::petVan, palette::kTeal},
    {"PetVan2", "car2", Body::petVan, palette::kOrange},
    {"PetVan3", "car2", Body::petVan, palette::kPurple},
};

// Looked up when a car is built, not when its template is registered, so the vehicle catalog may
// be loaded after this code's static setup. A missing entry is logged and gives null, which the
// builders pass on instead of an object.
const engine::VehicleTuning* tuningOf(const CarKind& kind) {
    const engine::VehicleTuning* t = engine::VehicleCatalog::Current().vehicle(kind.tuning);
    if (!t)
        engine::Log::Error(std::string("car template ") + kind.name + ": the vehicles file has no " +
                           kind.tuning);
    return t;
}

engine::MeshPtr bodyMesh(const CarKind& kind, const engine::VehicleTuning& t, bool withWheels) {
    // The two variants need keys of their own, such as "car/PetVan1" and "car/PetVan1/wheels";
    // with one key, whichever was built first would serve both. Paint needn't be in the key, since
    // each name has just one.
    const std::string key = std::string("car/") + kind.name + (withWheels ? "/wheels" : "");
    return looks::Cached(key, [&] {
        if (kind.body == Body::bike) return transport_models::BikeLook(t, kind.paint, withWheels);
        return transport_models::CarLook(t, kind.paint, withWheels, kind.body == Body::petVan);
    });
}

// The arrow over a car being loaded that points at its bay.
void addBayArrow(engine::World& world, engine::SceneObject* car, const engine::VehicleTuning& t) {
    // Finds the highest top among the body boxes, but no lower than 1 m. A box centred at 0.9 and
    // 1.4 high tops out at 1.6, so the arrow floats at 3.0; without boxes it floats at 2.4.
    float top = 1.0f;
    for (const auto& b : t.body)
        top = std::max(top, b.center.y + b.size.y * 0.5f);
    auto glow = looks::Glowing(palette::kAccent);
    engine::SceneObject* arrow = world.CreateObject("BayArrow", car);
    arrow->transform().setLocalPosition({0.0f, top + 1.4f, 0.0f});
    // The model sits on a child moved back by 0.95, half of the 1.9 given to the shape, while
    // BayArrow itself stays over the car's origin. Turning BayArrow therefore doesn't undo the
    // shift.
    looks::AddMesh(world, arrow, "Model",
                   looks::Cached("car/bayarrow",
                                 [] { return engine::shapes::Arrow(1.9f, 1.1f, 0.3f, palette::kWhite); }),
                   glow, {0.0f, 0.0f, -0.95f})
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    arrow->AddComponent<Car_Arrow>();
}

// A single unjointed mesh, for the bikes that are only copies. The driven bike gets the posable
// rider of rider_rig instead.
void addRider(engine::World& world, engine::SceneObject* bike, glm::vec4 jacket) {
    looks::AddMesh(world, bike, "Rider",
                   looks::Cached("rider", [&] { return transport_models::Rider(jacket); }));
}

engine::SceneObject* buildDriven(engine::World& world, const CarKind& kind) {
    const engine::VehicleTuning* t = tuningOf(kind);
    if (!t) return nullptr;
    // The physical vehicle comes first, because the drawn wheels below need the colliders its
    // controller holds.
    engine::SceneObject* car = engine::BuildVehicle(world, *t, kind.name);
    car->setTag("Player");
    if (engine::SceneObject* body = car->FindChild("Body")) body->setTag("Car");
    // Drawn without wheels, as AddWheels adds them as separate objects that can follow their
    // colliders.
    engine::SceneObject* model = looks::AddMesh(world, car, "Model", bodyMesh(kind, *t, false));
    // The controller's wheels are matched to the tuning's by index, so both lists must keep the
    // same order.
    looks::AddWheels(world, model, t->wheels, car->GetComponent<engine::VehicleController>()->wheels,
                     "carwheel");
    if (kind.body == Body::bike) rider_rig::Build(world, car, model, palette::kNavy);
    addBayArrow(world, car, *t);
    // The lights go 0.1 in front of the first body box, at the height of its centre: a box centred
    // at z 0.2 and 4 long puts them at 2.3. A tuning without boxes gets no headlights.
    if (!t->body.empty())
        looks::AddHeadlights(
            world, car, {0.0f, t->body[0].center.y, t->body[0].center.z + t->body[0].size.z * 0.5f + 0.1f});
    car->AddComponent<PlayerVehicle>();
    car->AddComponent<Collision_Controller>();
    car->AddComponent<Mission_Path_Follower>()->checkPointAudioSource =
        looks::AddSound(world, car, "CheckPointSound", "checkpoint");
    // Looped and set to play on waking, so the hum is there from the start; EngineSound gets the
    // same source to work on.
    auto* hum = looks::AddSound(world, car, "EngineSound", "engine_hum", true, 0.3f);
    hum->playOnAwake = true;
    car->AddComponent<EngineSound>()->source = hum;
    return car;
}

// A static copy: the model with its wheels in one mesh.
engine::SceneObject* buildCopy(engine::World& world, const CarKind& kind, const char* form) {
    // A copy has no controller, wheel colliders or collision box. The form goes in front of the
    // name, giving "ParkedSportsCar1", the same as the last part of its template name.
    const engine::VehicleTuning* t = tuningOf(kind);
    if (!t) return nullptr;
    engine::SceneObject* copy = world.CreateObject(std::string(form) + kind.name);
    looks::AddMesh(world, copy, "Model", bodyMesh(kind, *t, true));
    if (kind.body == Body::bike) addRider(world, copy, palette::kNavy);
    return copy;
}

// A parked look-alike stays solid, so that the next car stops against it rather than driving through.
void makeSolid(engine::SceneObject* copy, glm::vec3 size, float groundClearance) {
    auto* box = copy->AddComponent<engine::BoxCollider>();
    box->size = size;
    // Raises the centre so that the underside lies at groundClearance. A parked car's 1.2 m high
    // box with 0.3 clearance is centred at 0.9 and spans 0.3 to 1.5, with the copy's origin taken
    // as ground level.
    box->center = {0.0f, groundClearance + size.y * 0.5f, 0.0f};
    box->layer = engine::kLayerVehicle;
}

glm::vec3 footprint(const engine::VehicleTuning& t) {
    // Takes the largest width and length over all boxes, at least 0.5 each, and replaces the
    // height with 1.2. Boxes of 1.8 x 0.6 x 4.2 and 1.5 x 0.5 x 2 give 1.8 x 1.2 x 4.2. Where the
    // boxes are centred plays no part.
    glm::vec3 size{0.5f};
    for (const auto& b : t.body)
        size = glm::max(size, b.size);
    return {size.x, 1.2f, size.z};
}

// A cable from the load up to the helicopter's hook, 6 m above it.
void addSling(engine::World& world, engine::SceneObject* load, float top) {
    // Hook and rope are both children of the load, so they move with it and the cable keeps its
    // length. A load with its top at 1.6 has the hook at 7.6.
    engine::SceneObject* hook = world.CreateObject("Hook", load);
    hook->transform().setLocalPosition({0.0f, top + 6.0f, 0.0f});
    engine::SceneObject* rope = world.CreateObject("Rope", load);
    rope->transform().setLocalPosition({0.0f, top, 0.0f});
    auto* line = rope->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.06f;
    line->startColor = line->endColor = palette::kCharcoal;
    auto* drawer = rope->AddComponent<Rope_Renderer>();
    drawer->target = hook;
    drawer->lineRenderer = line;
}

engine::SceneObject* buildParked(engine::World& world, const CarKind& kind) {
    engine::SceneObject* copy = buildCopy(world, kind, "Parked");
    // With no copy there is no tuning lookup either, so a missing tuning is logged once and null
    // is returned.
    if (const engine::VehicleTuning* t = copy ? tuningOf(kind) : nullptr)
        makeSolid(copy, footprint(*t), 0.3f);
    return copy;
}

engine::SceneObject* buildSlung(engine::World& world, const CarKind& kind) {
    engine::SceneObject* copy = buildCopy(world, kind, "Slung");
    // One height serves every kind of car here; the rope starts 1.6 above the copy's origin.
    if (copy) addSling(world, copy, 1.6f);
    return copy;
}

// The three forms differ only in name and extras: parked is solid, slung has a cable, carried has
// neither. The cable starts at 1.15, just over the 1.1 of the solid box.
engine::SceneObject* buildKennel(engine::World& world, const char* form, bool solid, bool slung) {
    engine::SceneObject* kennel = world.CreateObject(std::string(form) + "DogKennel");
    looks::AddMesh(world, kennel, "Model",
                   looks::Cached("kennel", [] { return transport_models::Kennel(palette::kGreen); }));
    if (solid) makeSolid(kennel, {1.2f, 1.1f, 1.4f}, 0.0f);
    if (slung) addSling(world, kennel, 1.15f);
    return kennel;
}

// Initialising this constant is what registers the templates, during static setup; the value
// itself carries nothing. Only the builder functions are stored at that point, and no mesh or
// object is made until a template is built.
const bool registered = [] {
    for (const CarKind& kind : kCars) {
        const std::string name = kind.name;
        engine::TemplateCatalog::Register("Cars/" + name,
                                          [&kind](engine::World& w) { return buildDriven(w, kind); });
        // Each form has its own last name, so that a copy found by its clone name is of the right form.
        engine::TemplateCatalog::Register("Parked/Parked" + name,
                                          [&kind](engine::World& w) { return buildParked(w, kind); });
        // Carried copies get no collision box, unlike parked ones.
        engine::TemplateCatalog::Register(
            "Carrier/Carrier" + name, [&kind](engine::World& w) { return buildCopy(w, kind, "Carrier"); });
        engine::TemplateCatalog::Register("Slung/Slung" + name,
                                          [&kind](engine::World& w) { return buildSlung(w, kind); });
    }
    engine::TemplateCatalog::Register("Parked/ParkedDogKennel",
                                      [](engine::World& w) { return buildKennel(w, "Parked", true, false); });
    engine::TemplateCatalog::Register(
        "Carrier/CarrierDogKennel", [](engine::World& w) { return buildKennel(w, "Carrier", false, false); });
    engine::TemplateCatalog::Register("Slung/SlungDogKennel",
                                      [](engine::World& w) { return buildKennel(w, "Slung", false, true); });
    return true;
}();

} // namespace

namespace transport_templates {
// Bare names in table order, without a form: put "Cars/" or "Parked/Parked" in front to get a
// template name. The kennels aren't among them.
std::vector<std::string> CarNames() {
    std::vector<std::string> names;
    for (const CarKind& kind : kCars)
        names.push_back(kind.name);
    return names;
}
} // namespace transport_templates
