/*
 * Turns a zero-based car number into a name, a body shape, garage ratings and a drawn model.
 * TuningOf is the common source: the shape, the wheels and the statistics are read from the tuning
 * it finds in the vehicle catalogue, while names, paint and trim come from fixed tables indexed by
 * car number. BuildModel takes its meshes from a cache filled on first use, so several copies of a
 * car share geometry and material. Ratings are relative, so changing one car's tuning can move the
 * bars of the others.
 */
#include "game/scenes/kit/cars/car_models.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/shapes.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicles/vehicle_catalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace car_models {
namespace {

namespace palette = engine::palette;

// Rows are indexed by car number, as kTrims is, so reordering the cars means changing both tables
// and the numbering in the vehicles file together.
struct Look {
    const char* name;
    glm::vec4 paint;
};

// From the cheapest to the dearest, as the garage shows them.
constexpr std::array<Look, kCarCount> kLooks = {{
    {"Hatchback", palette::kYellow},
    {"Compact", palette::kTeal},
    {"Sedan", palette::kBlue},
    {"SUV", palette::kOffWhite},
    {"Coupe", palette::kRed},
    {"Muscle", palette::kOrange},
    {"Grand Tourer", palette::kNavy},
    {"Sports", palette::kGreen},
    {"Supercar", palette::kPurple},
}};

// Guards the fixed tables, which must not be indexed outside 0 to 8.
bool valid(int car) { return car >= 0 && car < kCarCount; }

// Takes the highest power among the curve's own points, not between them. A point is (rpm, torque
// in Nm), and torque times 2 pi rpm / 60 gives watts: 200 Nm at 6000 rpm is about 125.7 kW. An
// empty curve gives 0.
float peakPowerKw(const engine::VehicleTuning& t) {
    float best = 0;
    for (glm::vec2 point : t.engine.torqueCurve)
        best = std::max(best, point.y * point.x * 2.0f * 3.14159265f / 60.0f / 1000.0f);
    return best;
}

// Grip scaled by steering angle, where a maximum of 35 counts as 1, less a penalty for mass. With
// grip 1, angle 35 and mass 1600 the score is 1 - 0.2 = 0.8. Only its place among the other cars
// matters, since rating() rescales it.
float handlingScore(const engine::VehicleTuning& t) {
    return t.grip * (t.steering.maxAngle / 35.0f) - t.mass / 8000.0f;
}

struct Raw {
    float speed, power, handling;
};

// A car without tuning keeps its zeros, so the index still equals the car number. Mass is divided
// by 1000 to give kilowatts per tonne.
std::array<Raw, kCarCount> rawFigures() {
    std::array<Raw, kCarCount> raw{};
    for (int car = 0; car < kCarCount; ++car)
        if (const engine::VehicleTuning* t = TuningOf(car))
            raw[std::size_t(car)] = {t->maxSpeed, peakPowerKw(*t) / (t->mass / 1000.0f), handlingScore(*t)};
    return raw;
}

// 0.15 for the lowest of the nine, 1 for the highest, so that every bar shows something.
float rating(float value, float low, float high) {
    // With practically equal figures there is no range to divide by, so the bar is shown full.
    if (high - low < 1e-4f) return 1.0f;
    // For example, 200 between a low of 150 and a high of 250 lies halfway and gives 0.15 + 0.85 *
    // 0.5 = 0.575.
    return 0.15f + 0.85f * std::clamp((value - low) / (high - low), 0.0f, 1.0f);
}

// Created on the first call and shared by bodies and wheels alike. It is white because the colours
// are given to the shapes themselves, so one material serves differently painted cars.
engine::MaterialPtr sharedMaterial() {
    static const engine::MaterialPtr material = engine::LitMaterial(glm::vec4(1.0f), "car");
    return material;
}

// What sets a car apart beyond its proportions and paint: stripes, a roof rack, spoilers and wings.
enum class Trim { none, roofRack, lip, stripes, wing, bigWing };
constexpr std::array<Trim, kCarCount> kTrims = {Trim::none,     Trim::none, Trim::none,
                                                Trim::roofRack, Trim::lip,  Trim::stripes,
                                                Trim::lip,      Trim::wing, Trim::bigWing};

// Appends the extras to the body's builder, so they become part of the same mesh and need no
// objects of their own. Sizes derive from the shape, with y measured up from the ground, z forward
// from the car's middle and x across it.
void addTrim(engine::MeshBuilder& b, const engine::vehicles::CarShape& s, Trim trim) {
    const float top = s.clearance + s.bodyHeight;
    const float roof = top + s.cabinHeight + 0.06f;
    const float back = -s.length * 0.5f;
    auto box = [&b](glm::vec3 size, glm::vec3 at, glm::vec4 colour) {
        b.Append(engine::shapes::Box(size, colour), glm::translate(glm::mat4(1.0f), at));
    };
    switch (trim) {
    case Trim::none:
        break;
    case Trim::roofRack:
        // Two crossbars, 0.45 before and behind the cabin's centre, over two chrome rails along
        // the sides.
        for (float z : {-0.45f, 0.45f})
            box({s.width * 0.8f, 0.06f, 0.08f}, {0, roof + 0.08f, s.cabinShift + z}, palette::kCharcoal);
        for (float x : {-1.0f, 1.0f})
            box({0.06f, 0.06f, s.cabinLength * 0.6f}, {x * s.width * 0.36f, roof + 0.04f, s.cabinShift},
                palette::kChrome);
        break;
    case Trim::lip:
        box({s.width * 0.9f, 0.06f, 0.22f}, {0, top + 0.05f, back + 0.14f}, palette::kCharcoal);
        break;
    case Trim::stripes:
        // The stripe's box is 0.02 high and centred 0.005 above the body, so its upper face stands
        // 0.015 clear of the surface and does not flicker against it.
        for (float x : {-0.22f, 0.22f})
            box({0.18f, 0.02f, s.length * 0.98f}, {x, top + 0.005f, 0}, palette::kOffWhite);
        break;
    case Trim::wing:
    case Trim::bigWing: {
        const float height = trim == Trim::bigWing ? 0.42f : 0.26f;
        // The posts are centred at half their height, so they stand on the body and end at the
        // level where the blade is placed.
        for (float x : {-1.0f, 1.0f})
            box({0.06f, height, 0.1f}, {x * s.width * 0.32f, top + height * 0.5f, back + 0.3f},
                palette::kCharcoal);
        box({s.width * (trim == Trim::bigWing ? 0.96f : 0.84f), 0.05f, 0.38f}, {0, top + height, back + 0.3f},
            trim == Trim::bigWing ? palette::kCharcoal : s.paint);
        // Side skirts for the big wing only. Each is 0.04 thick and centred 0.01 outside the
        // body's side, so it sinks in by 0.01 and sticks out by 0.03.
        if (trim == Trim::bigWing)
            for (float x : {-1.0f, 1.0f})
                box({0.04f, 0.22f, 0.7f},
                    {x * (s.width * 0.5f + 0.01f), s.clearance + s.bodyHeight * 0.5f, -0.4f},
                    palette::kCharcoal);
        break;
    }
    }
}

struct Meshes {
    engine::MeshPtr body, wheel;
};

// Builds a car's two meshes once and keeps them for the rest of the run; a tuning changed
// afterwards does not alter them. References into a std::map survive later insertions, so the
// result stays valid when other cars are added. The number must be within 0 to 8, because kTrims
// is indexed with it.
const Meshes& meshesOf(int car) {
    static std::map<int, Meshes> cache;
    auto it = cache.find(car);
    if (it != cache.end()) return it->second;
    const engine::vehicles::CarShape shape = ShapeOf(car);
    const engine::VehicleTuning* t = TuningOf(car);
    // One wheel mesh serves all positions, sized by the first wheel in the tuning. Without wheels
    // there, the shape's radius and a width of 0.24 are used.
    const float radius = t && !t->wheels.empty() ? t->wheels.front().radius : shape.wheelRadius;
    const float width = t && !t->wheels.empty() ? t->wheels.front().width : 0.24f;
    Meshes m;
    engine::MeshBuilder body;
    body.Append(engine::vehicles::CarBody(shape), glm::mat4(1.0f));
    addTrim(body, shape, kTrims[std::size_t(car)]);
    m.body = engine::MakeMesh(body.Take(), TemplatePath(car) + "/body");
    m.wheel = engine::MakeMesh(engine::shapes::Wheel(radius, width), TemplatePath(car) + "/wheel");
    return cache.emplace(car, std::move(m)).first->second;
}

engine::SceneObject* drawn(engine::World& world, engine::SceneObject* parent, const std::string& name,
                           const engine::MeshPtr& mesh, const engine::MaterialPtr& material, glm::vec3 at) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->transform().setLocalPosition(at);
    o->AddComponent<engine::MeshRenderer>()->Set(mesh, material);
    return o;
}

} // namespace

std::string TemplatePath(int car) { return "cars/" + TuningName(car); }
std::string TuningName(int car) { return "car" + std::to_string(car + 1); }
// Unlike the two names above, which are computed for any number, this one reads a table and
// answers "?" outside it.
const char* DisplayName(int car) { return valid(car) ? kLooks[std::size_t(car)].name : "?"; }

// An invalid number skips the catalogue and ends in the same logged error and null as a missing
// entry, so callers have just one case to check.
const engine::VehicleTuning* TuningOf(int car) {
    const engine::VehicleTuning* t =
        valid(car) ? engine::VehicleCatalog::Current().vehicle(TuningName(car)) : nullptr;
    if (!t) engine::Log::Error("content/vehicles.json has no car \"" + TuningName(car) + "\"");
    return t;
}

// The lower body and the cabin follow the tuning's two body boxes.
engine::vehicles::CarShape ShapeOf(int car) {
    // Starts from CarShape's defaults, which remain wherever the tuning has nothing to say. The
    // paint is set before the tuning is looked up, so even a car without one keeps its colour.
    engine::vehicles::CarShape s;
    if (valid(car)) s.paint = kLooks[std::size_t(car)].paint;
    const engine::VehicleTuning* t = TuningOf(car);
    if (!t || t->body.empty()) return s;
    const engine::BoxTuning& lower = t->body[0];
    s.length = lower.size.z;
    s.width = lower.size.x;
    s.bodyHeight = lower.size.y;
    // The clearance is the underside of the lower box: a centre at 0.6 and a height of 0.5 give
    // 0.35. It is held to at least 0.05.
    s.clearance = std::max(0.05f, lower.center.y - lower.size.y * 0.5f);
    // The second box is optional; without it the default cabin is kept.
    if (t->body.size() > 1) {
        const engine::BoxTuning& cabin = t->body[1];
        s.cabinHeight = cabin.size.y;
        s.cabinLength = cabin.size.z;
        s.cabinShift = cabin.center.z;
    }
    if (!t->wheels.empty()) s.wheelRadius = t->wheels.front().radius;
    return s;
}

// Recomputes the figures of all the cars on each call, because a rating depends on the lowest and
// highest among them. A number out of range returns all zeros.
Stats StatsOf(int car) {
    Stats out;
    if (!valid(car)) return out;
    const auto raw = rawFigures();
    // Finds the range of one figure. The pointer to member selects which, so the same loop serves
    // speed, power and handling.
    auto bounds = [&](float Raw::*field) {
        float low = raw[0].*field, high = raw[0].*field;
        for (const Raw& r : raw) {
            low = std::min(low, r.*field);
            high = std::max(high, r.*field);
        }
        return std::pair{low, high};
    };
    const Raw& mine = raw[std::size_t(car)];
    const auto [speedLow, speedHigh] = bounds(&Raw::speed);
    const auto [powerLow, powerHigh] = bounds(&Raw::power);
    const auto [handlingLow, handlingHigh] = bounds(&Raw::handling);
    out.topSpeed = mine.speed;
    out.powerToWeight = mine.power;
    // The plain grip value is shown as it is; the handling bar comes from the combined score
    // instead.
    if (const engine::VehicleTuning* t = TuningOf(car)) out.grip = t->grip;
    out.speedRating = rating(mine.speed, speedLow, speedHigh);
    out.accelerationRating = rating(mine.power, powerLow, powerHigh);
    out.handlingRating = rating(mine.handling, handlingLow, handlingHigh);
    return out;
}

// Builds "Model" with a "Body" and a "Wheels" group. The wheels are added in the order of the
// tuning's list, which followWheels in the templates relies on to pair them by index. Without
// tuning the group exists but stays empty.
engine::SceneObject* BuildModel(engine::World& world, engine::SceneObject* parent, int car) {
    const Meshes& m = meshesOf(car);
    engine::SceneObject* model = world.CreateObject("Model", parent);
    drawn(world, model, "Body", m.body, sharedMaterial(), glm::vec3(0.0f));
    engine::SceneObject* wheels = world.CreateObject("Wheels", model);
    if (const engine::VehicleTuning* t = TuningOf(car)) {
        for (std::size_t i = 0; i < t->wheels.size(); ++i) {
            engine::SceneObject* w = drawn(world, wheels, "Wheel" + std::to_string(i), m.wheel,
                                           sharedMaterial(), t->wheels[i].position);
            // The mesh's hub faces +X; the left wheels show it outwards too.
            if (t->wheels[i].position.x < 0)
                w->transform().setLocalRotation(glm::angleAxis(3.14159265f, glm::vec3(0, 1, 0)));
        }
    }
    return model;
}

} // namespace car_models
