/*
 * Keeps a set number of cars and pedestrians alive around the spawner's own position. OnStart
 * seeds the random sequence and does a first fill, which may place things close by; after that
 * OnUpdate runs a check about once a second. The check drops references to destroyed objects,
 * moves stragglers to a new random spot and tops up the numbers. Both filling and moving go
 * through placeCar and placePedestrian, which try a limited number of random spots and report
 * failure, so a crowded street just waits for the next check.
 */
#include "engine/traffic/traffic_spawner.h"

#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/traffic/keep_clear.h"
#include "engine/traffic/pedestrian.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_builder.h"
#include "engine/traffic/traffic_car.h"
#include "engine/vehicles/vehicle_catalog.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kCheckSeconds = 1.0f;      // how often it looks for stragglers
constexpr float kFirstFillNearest = 12.0f; // metres: the first cars may start this close
constexpr float kStuckSeconds = 12.0f;     // standing in a queue that does not move
constexpr float kStrayFromLane = 6.0f;     // metres off its lane that make a car a straggler
// Random spots tried per placement. The limit keeps a frame from searching without end when
// nothing suitable is free.
constexpr int kTries = 24;
// The environment layer is left out, so the static scenery does not make a spot count as taken.
constexpr LayerMask kOccupants =
    LayerBit(kLayerVehicle) | LayerBit(kLayerTraffic) | LayerBit(kLayerPedestrian) | LayerBit(kLayerDefault);

// Height is ignored, so a slope or a raised road does not change who counts as near.
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Something made from a template path, or else by the builder.
SceneObject* make(World& world, const std::string& path, const std::function<SceneObject*()>& build) {
    // A template is created at the origin with no rotation; the caller has to place it afterwards.
    if (TemplateCatalog::Find(path)) return world.Instantiate(path, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    return build();
}

} // namespace

RoadGraph* TrafficSpawner::graph() {
    // The graph found is kept in roads, so the search runs again only while the reference is
    // empty.
    if (!roads) roads = world().FindFirst<RoadGraph>();
    return roads.get();
}

std::uint32_t TrafficSpawner::random() {
    // A linear congruential step that relies on unsigned wrap-around. The low bits of such a
    // generator repeat quickly, so they are shifted out before callers take a remainder. The same
    // seed gives the same sequence.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
}

void TrafficSpawner::OnStart() {
    if (filled_) return;
    filled_ = true;
    // Seeded here and not at construction, so a seed set before the start takes effect.
    state_ = seed;
    fill(true);
}

// True if a car must not be put down here. The fixed points use the shared keepClearRadius; live
// places use their own radius plus half a car, so a place of radius 5 turns away spots closer than
// 8 m.
bool TrafficSpawner::kept(glm::vec3 at) const {
    constexpr float kCarHalfLength = 3.0f;
    const auto& live = KeepClear::Live();
    return std::any_of(keepClear.begin(), keepClear.end(),
                       [&](glm::vec3 p) { return flatDistance(at, p) < keepClearRadius; }) ||
           std::any_of(live.begin(), live.end(), [&](const KeepClear* place) {
               // The live list is not limited to one world, so places of other worlds are skipped.
               return &place->world() == &world() &&
                      flatDistance(at, place->transform().position()) < place->radius + kCarHalfLength;
           });
}

// Moves the car to a random free spot on a lane, for new cars and recycled ones alike. On false
// the car has not been touched: fill destroys it, while recycle leaves it where it was.
bool TrafficSpawner::placeCar(TrafficCar& car, bool nearAllowed) {
    RoadGraph* g = graph();
    if (!g || g->lanes().empty()) return false;
    const glm::vec3 center = transform().position();
    const float nearest = nearAllowed ? kFirstFillNearest : minSpawnDistance;
    // A little over half the longer side: a car 4.5 m long needs a free sphere of 2.7 m radius.
    const float clearance = std::max(car.tuning.size.x, car.tuning.size.z) * 0.6f;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int lane = int(random() % g->lanes().size());
        const float length = g->lanes()[std::size_t(lane)].length();
        const float along = float(random() % 1000) / 1000.0f * length;
        const glm::vec3 at = g->PointOnLane(lane, along);
        const float d = flatDistance(at, center);
        if (d > radius || d < nearest || kept(at)) continue;
        const glm::vec3 middle = at + glm::vec3(0, car.tuning.size.y * 0.5f, 0);
        const auto inTheWay =
            PhysicsOf(world()).OverlapSphere(middle, clearance, kOccupants, QueryTriggers::ignore);
        // When a car is being moved, its own collider may still be inside the sphere and must not
        // block it.
        if (std::any_of(inTheWay.begin(), inTheWay.end(),
                        [&](Collider* c) { return &c->sceneObject() != &car.sceneObject(); }))
            continue;
        // The graph must be set first, since PlaceOnLane returns without doing anything when roads
        // is empty.
        car.roads = g;
        car.seed = random();
        car.PlaceOnLane(lane, along);
        return true;
    }
    return false;
}

// Works like placeCar, but looks neither at places kept clear nor at who already stands there. On
// the first fill the nearest distance is 0, so people may start right beside the spawner.
bool TrafficSpawner::placePedestrian(Pedestrian& person, bool nearAllowed) {
    RoadGraph* g = graph();
    if (!g || g->walkways().empty()) return false;
    const glm::vec3 center = transform().position();
    const float nearest = nearAllowed ? 0.0f : minSpawnDistance;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int way = int(random() % g->walkways().size());
        const float along = float(random() % 1000) / 1000.0f * g->walkways()[std::size_t(way)].length();
        const float d = flatDistance(g->walkways()[std::size_t(way)].PointAt(along), center);
        if (d > radius || d < nearest) continue;
        person.roads = g;
        person.PlaceOnWalkway(way, along, random() % 2 == 0);
        // A fresh person: standing up and walking, whatever happened to the last one.
        if (auto* capsule = person.GetComponent<CapsuleCollider>()) capsule->setEnabled(true);
        if (Component* a = person.animator.get()) a->setEnabled(true);
        return true;
    }
    return false;
}

// Adds what is missing up to the two counts and does not remove any surplus. Anything that cannot
// be placed is destroyed again and ends its loop, to be tried at the next check.
void TrafficSpawner::fill(bool firstFill) {
    const VehicleCatalog& catalog = VehicleCatalog::Current();
    std::vector<std::string> models = carModels;
    if (models.empty())
        for (const auto& [name, _] : catalog.traffic)
            models.push_back(name);
    while (int(cars_.size()) < carCount && !models.empty()) {
        // A model listed twice in carModels is picked twice as often.
        const std::string& model = models[random() % models.size()];
        const TrafficCarTuning* tuning = catalog.trafficCar(model);
        if (!tuning) {
            Log::Error("traffic spawner " + name() + ": no traffic car named \"" + model +
                       "\" in the vehicles file");
            return;
        }
        SceneObject* o = make(world(), "traffic/" + model, [&] { return BuildTrafficCar(world(), *tuning); });
        auto* car = o ? o->GetComponent<TrafficCar>() : nullptr;
        if (!car || !placeCar(*car, firstFill)) {
            if (o) world().Destroy(o);
            if (o && !car) Log::Error("the template traffic/" + model + " has no TrafficCar component");
            break;
        }
        cars_.emplace_back(car);
    }
    const PedestrianTuning* male = catalog.pedestrian("Male");
    const PedestrianTuning* female = catalog.pedestrian("Female");
    // Both tunings are needed: if either is missing from the catalog, no people are made.
    while (int(people_.size()) < pedestrianCount && male && female) {
        // The roll goes from 0 to 0.999, so a share of 0 gives no women and a share of 1 gives
        // only women.
        const bool isFemale = float(random() % 1000) / 1000.0f < femaleShare;
        const PedestrianTuning& tuning = isFemale ? *female : *male;
        const std::string tag = isFemale ? "FemalePedestrain" : "Pedestrain";
        SceneObject* o = make(world(), std::string("pedestrians/") + (isFemale ? "Female" : "Male"),
                              [&] { return BuildPedestrian(world(), tuning, tag); });
        auto* person = o ? o->GetComponent<Pedestrian>() : nullptr;
        if (!person || !placePedestrian(*person, firstFill)) {
            if (o) world().Destroy(o);
            break;
        }
        people_.emplace_back(person);
    }
}

void TrafficSpawner::recycle() {
    // Dead references go first, because the loops below dereference each entry and fill counts the
    // entries.
    std::erase_if(cars_, [](const Ref<TrafficCar>& c) { return !c; });
    std::erase_if(people_, [](const Ref<Pedestrian>& p) { return !p; });
    const glm::vec3 center = transform().position();
    // Wider than the placing radius so that a car put down near the edge is not moved again at
    // once: with a radius of 160 the limit is 184 m.
    const float far = radius * 1.15f;
    for (auto& ref : cars_) {
        TrafficCar& car = *ref;
        const bool tooFar = flatDistance(car.transform().position(), center) > far;
        // A car just knocked off its lane is left alone until the knock wears off, and only then
        // judged by its distance from the lane.
        const bool lost = !car.knocked() && car.laneOffset() > kStrayFromLane;
        // Stuck in a queue that does not move: taken away where the player is not looking.
        const bool stuck = car.stuckSeconds() > kStuckSeconds &&
                           flatDistance(car.transform().position(), center) > minSpawnDistance;
        if (tooFar || lost || stuck) placeCar(car, false);
    }
    for (auto& ref : people_) {
        Pedestrian& person = *ref;
        if (flatDistance(person.transform().position(), center) > far) placePedestrian(person, false);
    }
    fill(false);
}

void TrafficSpawner::OnUpdate() {
    sinceCheck_ += world().time().deltaTime;
    if (sinceCheck_ < kCheckSeconds) return;
    // Set to zero and not reduced by the interval, so one long frame leads to a single check, not
    // several in a row.
    sinceCheck_ = 0.0f;
    recycle();
}

void TrafficSpawner::OnDestroyed() {
    // Something else may have destroyed a car or person already, so each reference is tested
    // first.
    for (auto& c : cars_)
        if (c) world().Destroy(&c->sceneObject());
    for (auto& p : people_)
        if (p) world().Destroy(&p->sceneObject());
    cars_.clear();
    people_.clear();
}

namespace {
const auto registered = Reflect<TrafficSpawner>("TrafficSpawner")
                            .Field("roads", &TrafficSpawner::roads)
                            .Field("carCount", &TrafficSpawner::carCount)
                            .Field("pedestrianCount", &TrafficSpawner::pedestrianCount)
                            .Field("radius", &TrafficSpawner::radius)
                            .Field("minSpawnDistance", &TrafficSpawner::minSpawnDistance);
}

} // namespace engine
