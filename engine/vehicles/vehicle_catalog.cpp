/*
 * Turns the JSON text of the vehicles file into typed tuning records and finds them again by name.
 * Parse refuses unknown sections, then runs one reader per section; readSection passes each entry
 * to the matching read function, which fills the record and checks how its values relate to one
 * another. The first failing entry or section ends the load, so a caller gets a complete catalog
 * or an error, not a partly filled one. A single shared catalog, created on first use, stands
 * behind Current and SetCurrent.
 */
#include "engine/vehicles/vehicle_catalog.h"

#include "engine/core/content_folder.h"
#include "engine/core/content_problems.h"
#include "engine/platform/json_file.h"
#include "engine/vehicles/strict_json.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

using nlohmann::json;

constexpr float kBig = 1e6f;

void readBoxes(StrictObject& o, std::vector<BoxTuning>& out) {
    o.Objects("body", 1, [&](StrictObject& b) {
        BoxTuning box;
        box.size = b.Vec3("size");
        box.center = b.Vec3("center");
        // Compared only once the reads have succeeded, so a missing or malformed vector is
        // reported as such and not as a bad size.
        if (b.ok() && (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0))
            b.Fail("size must be above 0 on every axis");
        out.push_back(box);
    });
}

// Keeps the file's order, which matters: VehicleController pairs its wheel colliders with these
// entries by index. Without `roles`, as for trailers, the steer, drive and handbrake keys are not
// read and the fields keep their defaults.
void readWheels(StrictObject& o, std::vector<WheelTuning>& out, std::size_t minCount, bool roles) {
    o.Objects("wheels", minCount, [&](StrictObject& w) {
        WheelTuning wheel;
        wheel.position = w.Vec3("position");
        wheel.radius = w.Number("radius", 0, 3, false);
        wheel.width = w.Number("width", 0, 3, false);
        if (roles) {
            wheel.steer = w.Bool("steer");
            wheel.drive = w.Bool("drive");
            wheel.handbrake = w.Bool("handbrake");
        }
        out.push_back(wheel);
    });
}

void readSuspension(StrictObject& o, SuspensionTuning& s) {
    o.Object("suspension", [&](StrictObject& r) {
        s.distance = r.Number("distance", 0, 2, false);
        s.stiffness = r.Number("stiffness", 0, 1000, false);
        s.compressionDamping = r.Number("compressionDamping", 0, 100);
        s.relaxationDamping = r.Number("relaxationDamping", 0, 100);
        s.rollInfluence = r.Number("rollInfluence", 0, 1);
    });
}

// Needs v.kind to be set by the caller beforehand, because the kind decides the least number of
// wheels and whether a hitch or a lean limit is read.
void readVehicle(StrictObject& o, VehicleTuning& v) {
    v.mass = o.Number("mass", 0, kBig, false);
    v.centerOfMass = o.Vec3("centerOfMass");
    readBoxes(o, v.body);
    readWheels(o, v.wheels, v.kind == VehicleKind::motorcycle ? 2 : 3, true);
    readSuspension(o, v.suspension);
    v.grip = o.Number("grip", 0, 100, false);
    o.Object("engine", [&](StrictObject& e) {
        v.engine.torqueCurve = e.Pairs("torqueCurve", 2);
        v.engine.idleRpm = e.Number("idleRpm", 0, 30000, false);
        v.engine.maxRpm = e.Number("maxRpm", 0, 30000, false);
        // x is the rpm of a curve point and must rise strictly: points at 1000, 2000 and 2000 fail
        // at the third. Starting at 1 lets an empty curve, left by a failed read, pass through
        // without an access.
        for (std::size_t i = 1; i < v.engine.torqueCurve.size(); ++i)
            if (v.engine.torqueCurve[i].x <= v.engine.torqueCurve[i - 1].x)
                e.Fail("torqueCurve must rise in rpm");
        if (e.ok() && v.engine.idleRpm >= v.engine.maxRpm) e.Fail("idleRpm must be below maxRpm");
    });
    o.Object("gearbox", [&](StrictObject& g) {
        v.gearbox.ratios = g.Numbers("ratios", 0.05f, 100, 1);
        v.gearbox.reverse = g.Number("reverse", 0, 100, false);
        v.gearbox.finalDrive = g.Number("finalDrive", 0, 100, false);
        v.gearbox.shiftUpRpm = g.Number("shiftUpRpm", 0, 30000, false);
        v.gearbox.shiftDownRpm = g.Number("shiftDownRpm", 0, 30000, false);
        v.gearbox.shiftTime = g.Number("shiftTime", 0, 5);
        // Strictly falling, so equal neighbours are refused too: 3.5, 2.1, 2.1 fails at the third
        // gear. A single gear has nothing to compare and passes.
        for (std::size_t i = 1; i < v.gearbox.ratios.size(); ++i)
            if (v.gearbox.ratios[i] >= v.gearbox.ratios[i - 1])
                g.Fail("ratios must fall from first gear to top gear");
        if (g.ok() && v.gearbox.shiftDownRpm >= v.gearbox.shiftUpRpm)
            g.Fail("shiftDownRpm must be below shiftUpRpm");
    });
    // Spans two nested objects, so it has to wait until both the engine and the gearbox are read.
    // Equality is accepted: with maxRpm 6000 a shiftUpRpm of 6000 passes and 6500 fails.
    if (o.ok() && v.gearbox.shiftUpRpm > v.engine.maxRpm)
        o.Fail("gearbox.shiftUpRpm must not exceed engine.maxRpm");
    v.brakeTorque = o.Number("brakeTorque", 0, kBig, false);
    v.handbrakeTorque = o.Number("handbrakeTorque", 0, kBig);
    o.Object("steering", [&](StrictObject& s) {
        v.steering.maxAngle = s.Number("maxAngle", 0, 70, false);
        v.steering.highSpeedAngle = s.Number("highSpeedAngle", 0, 70, false);
        v.steering.highSpeed = s.Number("highSpeed", 0, 1000, false);
        v.steering.rate = s.Number("rate", 0, 2000, false);
        // VehicleController blends from maxAngle down to highSpeedAngle as the speed nears
        // highSpeed, so a larger second angle would widen the steering with speed. With 35, 10 and
        // a highSpeed of 100, the limit at 50 km/h is 22.5 degrees.
        if (s.ok() && v.steering.highSpeedAngle > v.steering.maxAngle)
            s.Fail("highSpeedAngle must not exceed maxAngle");
    });
    // Both limits are in km/h, the unit in which the controller compares them with its forward
    // speed.
    v.maxSpeed = o.Number("maxSpeed", 0, 1000, false);
    v.maxReverseSpeed = o.Number("maxReverseSpeed", 0, 1000, false);
    v.drag = o.Number("drag", 0, 100);
    v.downforce = o.Number("downforce", 0, 100);
    if (v.kind == VehicleKind::truck) v.hitch = o.Vec3("hitch");
    if (v.kind == VehicleKind::motorcycle) v.maxLean = o.Number("maxLean", 0, 60, false);
    // One wheel of each role is enough, and the same wheel may have both. The controller gives
    // motor torque only to driven wheels and an angle only to steered ones, so without them the
    // vehicle could not pull away or turn.
    bool steers = false, drives = false;
    for (const WheelTuning& w : v.wheels) {
        steers = steers || w.steer;
        drives = drives || w.drive;
    }
    if (o.ok() && !drives) o.Fail("no wheel drives the vehicle");
    if (o.ok() && !steers) o.Fail("no wheel steers the vehicle");
}

void readTrailer(StrictObject& o, TrailerTuning& t) {
    t.mass = o.Number("mass", 0, kBig, false);
    t.centerOfMass = o.Vec3("centerOfMass");
    readBoxes(o, t.body);
    readWheels(o, t.wheels, 2, false);
    readSuspension(o, t.suspension);
    t.grip = o.Number("grip", 0, 100, false);
    t.brakeTorque = o.Number("brakeTorque", 0, kBig);
    t.yawLimit = o.Number("yawLimit", 0, 170, false);
    t.pitchLimit = o.Number("pitchLimit", 0, 85, false);
    t.rollLimit = o.Number("rollLimit", 0, 90, false);
    t.lifter = o.Bool("lifter");
    t.doubleDeckerLifter = o.Bool("doubleDeckerLifter");
    // The minimum of 0 lets a trailer have an empty list of decks, unlike its body and wheels.
    o.Objects("decks", 0, [&](StrictObject& d) {
        DeckTuning deck;
        deck.height = d.Number("height", -5, 10);
        deck.front = d.Number("front", -30, 5);
        deck.slots = d.Integer("slots", 1, 20);
        deck.slotLength = d.Number("slotLength", 0, 20, false);
        t.decks.push_back(deck);
    });
}

void readHelicopter(StrictObject& o, HelicopterTuning& h) {
    h.mass = o.Number("mass", 0, kBig, false);
    readBoxes(o, h.body);
    h.maxClimbSpeed = o.Number("maxClimbSpeed", 0, 100, false);
    h.maxSpeed = o.Number("maxSpeed", 0, 200, false);
    h.yawRate = o.Number("yawRate", 0, 720, false);
    h.maxTilt = o.Number("maxTilt", 0, 60, false);
    h.response = o.Number("response", 0, 50, false);
}

void readTrafficCar(StrictObject& o, TrafficCarTuning& t) {
    t.mass = o.Number("mass", 0, kBig, false);
    t.size = o.Vec3("size");
    // The same rule as for a body box, but a traffic car has a single size instead of a list of
    // boxes.
    if (o.ok() && (t.size.x <= 0 || t.size.y <= 0 || t.size.z <= 0))
        o.Fail("size must be above 0 on every axis");
    t.cruiseSpeed = o.Number("cruiseSpeed", 0, 300, false);
    t.acceleration = o.Number("acceleration", 0, 50, false);
    t.braking = o.Number("braking", 0, 50, false);
    t.safeGap = o.Number("safeGap", 0, 50, false);
    t.headway = o.Number("headway", 0, 10);
}

void readPedestrian(StrictObject& o, PedestrianTuning& p) {
    p.mass = o.Number("mass", 0, 1000, false);
    p.radius = o.Number("radius", 0, 2, false);
    p.height = o.Number("height", 0, 4, false);
    p.walkSpeed = o.Number("walkSpeed", 0, 10, false);
    // Twice the radius is the least height: radius 0.25 needs 0.5, and exactly 0.5 passes.
    if (o.ok() && p.height < 2 * p.radius) o.Fail("height must be at least twice the radius");
}

// Reads one section into `out`, stopping at the first bad entry. Entries stored before that stay
// in `out`, so the caller must drop the map on failure. An empty section is accepted, a missing
// one is not.
template <class T>
Result<> readSection(const json& root, const char* section, std::map<std::string, T, std::less<>>& out,
                     const std::function<void(StrictObject&, T&)>& read) {
    // Must come before the indexing below: operator[] on a const json requires the key to exist.
    if (!root.contains(section)) return Fail(std::string(section) + ": the section is missing");
    const json& entries = root[section];
    if (!entries.is_object()) return Fail(std::string(section) + ": must be an object of named entries");
    for (const auto& [name, value] : entries.items()) {
        StrictObject o(value, std::string(section) + "." + name);
        T tuning;
        tuning.name = name;
        if (o.ok()) read(o, tuning);
        // Finish follows the reading and comes before the ok() check, so that whatever it finds
        // still rejects the entry.
        o.Finish();
        if (!o.ok()) return o.result();
        // Trucks, cars, limousines and motorcycles share one map, so a car named like a truck is
        // caught here instead of replacing it.
        if (out.count(name))
            return Fail(std::string(section) + "." + name + ": the name is used by another vehicle already");
        out[name] = std::move(tuning);
    }
    return Ok();
}

// The maps' transparent std::less<> lets find take the string_view without building a std::string.
// An unknown name gives null; otherwise the pointer refers to the entry inside the map and lives
// only as long as that entry.
template <class M>
const typename M::mapped_type* lookup(const M& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// The static is initialised once, on the first call, and the language makes concurrent first calls
// wait for it. A failed load is reported and leaves an empty catalog; it is not tried again, so
// every lookup then gives null until SetCurrent supplies another.
VehicleCatalog& shared() {
    static VehicleCatalog catalog = [] {
        Result<VehicleCatalog> loaded = VehicleCatalog::Load(ContentFolder() / "vehicles.json");
        if (loaded) return std::move(*loaded);
        ReportContentProblem(loaded.error());
        return VehicleCatalog{};
    }();
    return catalog;
}

} // namespace

const VehicleTuning* VehicleCatalog::vehicle(std::string_view name) const { return lookup(vehicles, name); }
const TrailerTuning* VehicleCatalog::trailer(std::string_view name) const { return lookup(trailers, name); }
const HelicopterTuning* VehicleCatalog::helicopter(std::string_view name) const {
    return lookup(helicopters, name);
}
const TrafficCarTuning* VehicleCatalog::trafficCar(std::string_view name) const {
    return lookup(traffic, name);
}
const PedestrianTuning* VehicleCatalog::pedestrian(std::string_view name) const {
    return lookup(pedestrians, name);
}

Result<VehicleCatalog> VehicleCatalog::Parse(const std::string& text, const std::string& file) {
    const Result<json> parsed = ParseJson(text, file);
    if (!parsed) return parsed.failure();
    const json& root = *parsed;
    // Has to match the list of readers below: a section named only here would be accepted but not
    // read, and one with only a reader would be refused as unknown.
    static const char* sections[] = {"trucks",   "cars",        "limousines", "motorcycles",
                                     "trailers", "helicopters", "traffic",    "pedestrians"};
    // Runs before the readers, so a misspelt "truks" is reported by its own name and not as a
    // missing "trucks".
    for (const auto& item : root.items())
        if (std::find(std::begin(sections), std::end(sections), item.key()) == std::end(sections))
            return Fail(file + ": \"" + CutForMessage(item.key()) +
                        "\" is not a section of the vehicles file");
    VehicleCatalog c;
    // Binds a kind to readVehicle and sets it first, since readVehicle branches on it. Limousines
    // get the kind `car` and so follow the same rules.
    auto vehicle = [](VehicleKind kind) {
        return std::function<void(StrictObject&, VehicleTuning&)>([kind](StrictObject& o, VehicleTuning& v) {
            v.kind = kind;
            readVehicle(o, v);
        });
    };
    // The tuning type is spelled out in these calls because it cannot be deduced from a plain
    // function such as readTrailer through the std::function parameter. The lambdas hold
    // references to locals and must not outlive this call.
    const std::function<Result<>()> reads[] = {
        [&] { return readSection<VehicleTuning>(root, "trucks", c.vehicles, vehicle(VehicleKind::truck)); },
        [&] { return readSection<VehicleTuning>(root, "cars", c.vehicles, vehicle(VehicleKind::car)); },
        [&] { return readSection<VehicleTuning>(root, "limousines", c.vehicles, vehicle(VehicleKind::car)); },
        [&] {
            return readSection<VehicleTuning>(root, "motorcycles", c.vehicles,
                                              vehicle(VehicleKind::motorcycle));
        },
        [&] { return readSection<TrailerTuning>(root, "trailers", c.trailers, readTrailer); },
        [&] { return readSection<HelicopterTuning>(root, "helicopters", c.helicopters, readHelicopter); },
        [&] { return readSection<TrafficCarTuning>(root, "traffic", c.traffic, readTrafficCar); },
        [&] { return readSection<PedestrianTuning>(root, "pedestrians", c.pedestrians, readPedestrian); },
    };
    // Runs in list order and stops at the first failure, putting the file in front:
    // "vehicles.json: trucks: the section is missing".
    for (const auto& read : reads)
        if (const Result<> section = read(); !section) return Fail(file + ": " + section.error());
    return c;
}

Result<VehicleCatalog> VehicleCatalog::Load(const std::filesystem::path& file) {
    const Result<std::string> in = ReadInputFile(file);
    if (!in) return in.failure();
    return Parse(*in, file.string());
}

const VehicleCatalog& VehicleCatalog::Current() { return shared(); }
// Replaces the contents of the shared object, so references from Current stay valid and see the
// new data, while pointers obtained from lookups in the old catalog must no longer be used. If
// this is the first use, shared() still loads the content file before it is replaced.
void VehicleCatalog::SetCurrent(VehicleCatalog catalog) { shared() = std::move(catalog); }

} // namespace engine
