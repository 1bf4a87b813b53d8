/*
 * Turns the text of a missions file into checked Mission records, or into one message that says
 * where the first problem lies. Parse reads the named places before the missions, because the
 * missions refer to them. readMission pulls typed values through a MissionReader, and the checks
 * across fields run only if that found no problem. Both stages use PlaceReader for positions. Each
 * level puts its own prefix on the message on the way up, and one bad mission fails the whole
 * file. Current keeps the outcome of a single load.
 */
#include "game/scenes/main_scene/mission_content.h"

#include "engine/core/catalog.h"
#include "engine/platform/json_file.h"
#include "game/scenes/kit/content_checks.h"
#include "game/scenes/main_scene/world_layout.h"
#include "game/state/MissionNumbering.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <set>

namespace mission_content {
namespace {

using json = nlohmann::ordered_json; // places may refer to those named before them
using Places = std::map<std::string, Place, std::less<>>;

using engine::Fail;
using engine::Result;

bool isNumber(const json& j) { return j.is_number() && !j.is_boolean(); }

std::optional<glm::vec3> readVec3(const json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (const auto& v : j)
        if (!isNumber(v)) return std::nullopt;
    return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// Holds a reference to the named places, not a copy: the map must outlive the reader, and names
// added to it later are found at once.
class PlaceReader {
  public:
    explicit PlaceReader(const Places& named) : named_(named) {}

    Result<Place> Read(const json& j) const {
        if (j.is_string()) return named(j.get<std::string>());
        if (j.is_array()) return coordinates(j);
        if (j.is_object()) return relative(j);
        return Fail("a place is a name, [x, y, z], [x, y, z, heading] or {\"from\", \"offset\", \"turn\"}");
    }

  private:
    Result<Place> named(const std::string& name) const {
        if (auto it = named_.find(name); it != named_.end()) return it->second;
        if (auto it = WorldPlaces().find(name); it != WorldPlaces().end()) return it->second;
        return Fail("there is no place named '" + name + "'");
    }

    static Result<Place> coordinates(const json& j) {
        if ((j.size() != 3 && j.size() != 4) || !std::all_of(j.begin(), j.end(), isNumber))
            return Fail("a position is [x, y, z] or [x, y, z, heading] in numbers");
        return Place{{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()},
                     j.size() == 4 ? j[3].get<float>() : 0.0f};
    }

    Result<Place> relative(const json& j) const {
        for (const auto& [key, value] : j.items())
            if (key != "from" && key != "offset" && key != "turn")
                return Fail("unknown key '" + key + "' in a relative place");
        if (!j.contains("from")) return Fail("a relative place needs \"from\"");
        // Goes back through Read, so the base may be a name, a list or another relative object,
        // nested as deep as the file likes.
        const Result<Place> base = Read(j["from"]);
        if (!base) return base.failure();
        glm::vec3 offset{0.0f};
        if (j.contains("offset")) {
            auto v = readVec3(j["offset"]);
            if (!v) return Fail("\"offset\" is [x, y, z] in numbers");
            offset = *v;
        }
        float turn = 0.0f;
        if (j.contains("turn")) {
            if (!isNumber(j["turn"])) return Fail("\"turn\" is a number of degrees");
            turn = j["turn"].get<float>();
        }
        // The offset is turned with the base before it is added: from [10, 0, 20, 90], an offset
        // of [0, 0, 5] points along +X and gives (15, 0, 20), so its z means forward for the base.
        // Headings are summed without wrapping: 270 with a turn of 180 stays 450.
        const glm::quat frame = glm::angleAxis(glm::radians(base->heading), glm::vec3(0, 1, 0));
        return Place{base->position + frame * offset, base->heading + turn};
    }

    const Places& named_;
};

// Reads the keys of one mission entry, noting the first problem and any key left unread.
class MissionReader {
  public:
    MissionReader(const json& j, const PlaceReader& places) : j_(j), places_(places) {}

    bool ok() const { return problem_.empty(); }
    // Keeps the first problem only: later reads run on and are not reported.
    void Note(std::string what) {
        if (problem_.empty()) problem_ = std::move(what);
    }
    Result<> result() const {
        if (ok()) return engine::Ok();
        return Fail(problem_);
    }

    const json* Get(const char* key, bool required) {
        // The key is recorded even when it is absent, since Finish takes any key of the entry that
        // is not in this set for an unknown one.
        read_.insert(key);
        // operator[] on a const json must not be given a missing key, hence the test first. A key
        // set to null counts as present and is refused later for its type.
        if (j_.contains(key)) return &j_[key];
        if (required) Note(std::string(key) + ": missing");
        return nullptr;
    }

    // The key is always required. On a problem it returns `low`, a value within range, so that the
    // caller can read on; the note is what makes the mission fail.
    int Integer(const char* key, int low, int high) {
        const json* v = Get(key, true);
        if (!v) return low;
        // Compared as long long before narrowing: 4294967297 would become 1 in a 32-bit int but is
        // refused here. A number written as 5.0 is refused too, as it is not stored as an integer.
        if (!v->is_number_integer() || v->get<long long>() < low || v->get<long long>() > high) {
            Note(std::string(key) + ": a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + " is needed");
            return low;
        }
        return v->get<int>();
    }

    float Number(const char* key, float low, float fallback) {
        const json* v = Get(key, false);
        if (!v) return fallback;
        if (!isNumber(*v) || v->get<float>() < low) {
            Note(std::string(key) + ": a number of at least " + std::to_string(int(low)) + " is needed");
            return fallback;
        }
        return v->get<float>();
    }

    // Presence and type are checked, not content: "" passes even for a required key.
    std::string Text(const char* key, bool required) {
        const json* v = Get(key, required);
        if (!v) return {};
        if (!v->is_string()) {
            Note(std::string(key) + ": a text is needed");
            return {};
        }
        return v->get<std::string>();
    }

    std::string TemplatePath(const char* key) {
        std::string path = Text(key, false);
        checkTemplate(key, path);
        return path;
    }

    std::vector<std::string> TemplatePaths(const char* key) {
        std::vector<std::string> out;
        const json* v = Get(key, false);
        if (!v) return out;
        if (!v->is_array()) {
            Note(std::string(key) + ": a list of template paths is needed");
            return out;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*v)[i].is_string()) {
                Note(field + ": a template path is needed");
                return out;
            }
            out.push_back((*v)[i].get<std::string>());
            checkTemplate(field, out.back());
        }
        return out;
    }

    std::optional<Place> OnePlace(const char* key) {
        const json* v = Get(key, false);
        if (!v) return std::nullopt;
        return readPlace(*v, key);
    }

    // Takes the value itself and not just a key, so that it can also read the inner lists of
    // "paths", which have no key of their own. A null pointer stands for an absent list and gives
    // an empty one.
    std::vector<Place> PlaceList(const json* v, const std::string& key) {
        std::vector<Place> out;
        if (!v) return out;
        if (!v->is_array()) {
            Note(key + ": a list of places is needed");
            return out;
        }
        // A place that cannot be read is left out, which shifts those after it. The shifted list
        // goes no further, because readPlace has noted a problem and readMission then fails.
        for (std::size_t i = 0; i < v->size(); ++i)
            if (auto p = readPlace((*v)[i], key + "[" + std::to_string(i) + "]")) out.push_back(*p);
        return out;
    }

    std::vector<Place> Places(const char* key, bool required) { return PlaceList(Get(key, required), key); }

    // Must come after the last read, or keys still to be read would be reported as unknown.
    void Finish() {
        for (const auto& [key, value] : j_.items())
            if (!read_.count(key)) {
                Note("unknown key '" + key + "'");
                return;
            }
    }

  private:
    std::optional<Place> readPlace(const json& v, const std::string& field) {
        const Result<Place> p = places_.Read(v);
        if (!p) {
            Note(field + ": " + p.error());
            return std::nullopt;
        }
        return *p;
    }

    void checkTemplate(const std::string& field, const std::string& path) {
        // An empty path passes, as that is what TemplatePath gets for an absent key; checkType
        // decides later whether the mission's type can do without it.
        if (!path.empty() && !engine::TemplateCatalog::Find(path))
            Note(field + ": there is no template at '" + path + "'");
    }

    const json& j_;
    const PlaceReader& places_;
    std::string problem_;
    std::set<std::string, std::less<>> read_;
};

bool knownType(const std::string& type) {
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == t; });
}

// TruckTransport and CarLoading need a trailer and its place, HeliFlying a helicopter and its
// place, HeliShifting all four. HeliUnloading keeps its dummy helicopter in `trailer` and needs
// heliPosition instead of a trailer position. The first rule broken is the one reported.
Result<> checkType(const Mission& m) {
    if (!knownType(m.type))
        return Fail("type: '" + m.type +
                    "' is none of TruckTransport, HeliFlying, HeliUnloading, HeliShifting, CarLoading");
    const bool towsTrailer = m.type == "TruckTransport" || m.type == "HeliShifting" || m.type == "CarLoading";
    if (towsTrailer && m.trailer.empty())
        return Fail("trailer: a " + m.type + " mission spawns a trailer; none is set");
    if (towsTrailer && !m.startingTrailerPosition)
        return Fail("startingTrailerPosition: missing, the trailer needs a place");
    if (m.type == "HeliUnloading" && m.trailer.empty())
        return Fail("trailer: the dummy helicopter to unload is not set");
    const bool fliesOrCarries = m.type == "HeliFlying" || m.type == "HeliShifting";
    if (fliesOrCarries && m.heli.empty())
        return Fail("heli: a " + m.type + " mission spawns a helicopter; none is set");
    if ((fliesOrCarries || m.type == "HeliUnloading") && !m.heliPosition)
        return Fail("heliPosition: missing");
    if ((m.type == "TruckTransport" || m.type == "HeliFlying") && !m.cars.empty())
        return Fail("cars: a " + m.type + " mission drives the player's own vehicle; cars must be empty");
    return engine::Ok();
}

// For a mission read from a file, Integer has already held both fields to 0 to 59, so what is left
// to catch here is 0:00; 0 minutes and 1 second passes.
Result<> checkTime(const Mission& m) {
    if (m.seconds > 59) return Fail("seconds: 0 to 59");
    if (m.minutes == 0 && m.seconds == 0) return Fail("minutes: the countdown needs some time");
    return engine::Ok();
}

Result<> checkPaths(const Mission& m) {
    for (std::size_t p = 0; p < m.paths.size(); ++p)
        if (m.paths[p].empty())
            return Fail("paths[" + std::to_string(p) + "]: a path needs at least one waypoint");
    return engine::Ok();
}

// `position` is the entry's place in the list, counted from 0, and the entry's own index has to
// equal it. The order of the reads settles which problem is reported, since only the first is
// kept.
Result<Mission> readMission(const json& j, int position, const PlaceReader& places) {
    Mission m;
    MissionReader r(j, places);
    m.index = r.Integer("index", 0, kMissionCount - 1);
    if (r.ok() && m.index != position)
        r.Note("index: " + std::to_string(m.index) + " stands at position " + std::to_string(position));
    m.mode = r.Text("mode", true);
    // The mode follows from the position and the file merely repeats it, so moving an entry can
    // mean changing both its index and its mode.
    const std::string_view expectedMode = MissionNumbering::ModeOf(position);
    if (r.ok() && m.mode != expectedMode)
        r.Note("mode: mission " + std::to_string(position) + " belongs to " + std::string(expectedMode));
    m.type = r.Text("type", true);
    m.minutes = r.Integer("minutes", 0, 59);
    m.seconds = r.Integer("seconds", 0, 59);
    m.reward = r.Integer("reward", 0, 1000000);
    m.cinimaticDelay = r.Number("cinimaticDelay", 0.0f, 5.0f);
    m.objective = r.Text("objective", true);
    m.startingTrailerPosition = r.OnePlace("startingTrailerPosition");
    m.heliPosition = r.OnePlace("heliPosition");
    m.carSpawnPositions = r.Places("carSpawnPositions", true);
    m.CarParking_Points = r.Places("CarParking_Points", true);
    m.alreadyParkedCarsPositions = r.Places("alreadyParkedCarsPositions", false);
    m.cars = r.TemplatePaths("cars");
    m.parkedCars = r.TemplatePaths("parkedCars");
    m.alreadyParkedCars = r.TemplatePaths("alreadyParkedCars");
    m.trailer = r.TemplatePath("trailer");
    m.heli = r.TemplatePath("heli");
    if (const json* paths = r.Get("paths", true)) {
        if (!paths->is_array() || paths->size() != 2)
            r.Note("paths: two paths are needed, [[...], [...]]");
        else
            for (std::size_t p = 0; p < 2; ++p)
                m.paths[p] = r.PlaceList(&(*paths)[p], "paths[" + std::to_string(p) + "]");
    }
    if (const json* props = r.Get("props", false)) {
        if (!props->is_array())
            r.Note("props: a list of {\"template\", \"at\"} is needed");
        else
            for (std::size_t i = 0; i < props->size() && r.ok(); ++i) {
                const std::string field = "props[" + std::to_string(i) + "]";
                const json& prop = (*props)[i];
                // With exactly two keys and both names present there is no room for an unknown
                // one, so props need no check like that of Finish.
                if (!prop.is_object() || prop.size() != 2 || !prop.contains("template") ||
                    !prop.contains("at") || !prop["template"].is_string()) {
                    r.Note(field + ": {\"template\": PATH, \"at\": PLACE} is needed");
                    break;
                }
                const Result<Place> at = places.Read(prop["at"]);
                const std::string path = prop["template"].get<std::string>();
                if (!at)
                    r.Note(field + ".at: " + at.error());
                else if (!engine::TemplateCatalog::Find(path))
                    r.Note(field + ".template: there is no template at '" + path + "'");
                else
                    m.props.push_back({path, *at});
            }
    }
    r.Finish();
    // Fields that failed to read hold fallbacks, and the checks below would judge values the file
    // never gave.
    if (!r.ok()) return r.result().failure();
    // The checks run in this order and stop at the first failure, so CheckArrays, which asks
    // usesCarBays about the type, sees only types that checkType knows.
    for (auto check : {checkType, checkTime, checkPaths, CheckArrays})
        if (const Result<> checked = check(m); !checked) return checked.failure();
    return m;
}

Result<Places> readPlaces(const json& root) {
    Places out;
    if (!root.contains("places")) return out;
    const json& table = root["places"];
    if (!table.is_object()) return Fail("places: an object of named places is needed");
    // In file order, so that a place may be given relative to one named before it.
    for (const auto& [name, value] : table.items()) {
        if (WorldPlaces().count(name))
            return Fail("places." + name + ": the name is taken by a place of the world");
        // Reads against the map that is still being filled, so a place cannot refer to itself or
        // to a later one, and no cycle can arise.
        const Result<Place> p = PlaceReader(out).Read(value);
        if (!p) return Fail("places." + name + ": " + p.error());
        out.emplace(name, *p);
    }
    return out;
}

} // namespace

const std::map<std::string, Place, std::less<>>& WorldPlaces() {
    // Built on the first call and kept for the run, so the returned reference stays valid. emplace
    // keeps the first entry under a name: an anchor called like a junction would be ignored.
    static const Places places = [] {
        Places p;
        for (int xi = 0; xi < main_world::kRoadLines; ++xi)
            for (int zi = 0; zi < main_world::kRoadLines; ++zi)
                p.emplace(main_world::JunctionName(xi, zi),
                          Place{{main_world::RoadLine(xi), 0.0f, main_world::RoadLine(zi)}, 0.0f});
        for (const main_world::Anchor& a : main_world::Anchors())
            p.emplace(a.name, Place{a.position, a.heading});
        return p;
    }();
    return places;
}

Result<> CheckArrays(const Mission& m) {
    if (m.carSpawnPositions.empty()) return Fail("carSpawnPositions: at least one spawn position is needed");
    if (m.CarParking_Points.empty()) return Fail("CarParking_Points: at least one bay is needed");
    if (m.alreadyParkedCarsPositions.size() != m.alreadyParkedCars.size())
        return Fail("alreadyParkedCarsPositions: " + std::to_string(m.alreadyParkedCarsPositions.size()) +
                    " positions for " + std::to_string(m.alreadyParkedCars.size()) + " alreadyParkedCars");
    if (!m.usesCarBays()) return engine::Ok();
    const std::size_t cars = m.cars.size();
    if (cars == 0) return Fail("cars: a " + m.type + " mission parks cars; at least one is needed");
    if (m.CarParking_Points.size() < cars)
        return Fail("CarParking_Points: " + std::to_string(m.CarParking_Points.size()) + " bays for " +
                    std::to_string(cars) + " cars");
    if (m.parkedCars.size() < cars)
        return Fail("parkedCars: " + std::to_string(m.parkedCars.size()) + " look-alikes for " +
                    std::to_string(cars) + " cars");
    // Three cars need two entries here, and a single car needs none.
    if (m.alreadyParkedCars.size() + 1 < cars)
        return Fail("alreadyParkedCars: " + std::to_string(m.alreadyParkedCars.size()) +
                    " carrier cars for " + std::to_string(cars) +
                    " cars; one leaves the carrier for every car parked after the first");
    // The `cars - 2` in the message cannot wrap below zero: the list has at least one entry by
    // now, so this branch is reached only with three cars or more. With 3 cars and 1 position, 1 +
    // 1 is less than 3, and the text names positions 1 down to 0.
    if (m.carSpawnPositions.size() + 1 < cars)
        return Fail("carSpawnPositions: " + std::to_string(m.carSpawnPositions.size()) +
                    " spawn positions for " + std::to_string(cars) +
                    " cars; the cars after the first start at positions " + std::to_string(cars - 2) +
                    " down to 0");
    return engine::Ok();
}

Result<Content> Parse(const std::string& text, const std::string& file) {
    const Result<json> root = engine::ParseJson<json>(text, file);
    if (!root) return root.failure();
    // A filled array at the top is refused here too, since its items come out under the keys "0",
    // "1" and so on. An empty one gets past and fails below for want of missions.
    for (const auto& [key, value] : root->items())
        if (key != "places" && key != "missions") return Fail(file + ": unknown key '" + key + "'");
    const Result<Places> places = readPlaces(*root);
    if (!places) return Fail(file + ": " + places.error());
    const json* missions = root->contains("missions") ? &(*root)["missions"] : nullptr;
    if (!missions || !missions->is_array() || missions->size() != std::size_t(kMissionCount))
        return Fail(file + ": missions: a list of exactly " + std::to_string(kMissionCount) +
                    " missions is needed");
    Content content;
    const PlaceReader reader(*places);
    for (int i = 0; i < kMissionCount; ++i) {
        Result<Mission> mission = readMission((*missions)[std::size_t(i)], i, reader);
        // The finished message reads like "FILE: missions[3] (mission 3): cars[2]: there is no
        // template at 'x'", where the last two parts come from MissionReader.
        if (!mission)
            return Fail(file + ": missions[" + std::to_string(i) + "] (mission " + std::to_string(i) +
                        "): " + mission.error());
        content.missions.push_back(std::move(*mission));
    }
    return content;
}

Result<Content> Load(const std::filesystem::path& file) { return content_checks::Load(file, Parse); }

const Content& Current() {
    // Filled once, so a file changed during the run is not read again. After a bad file the list
    // is empty, so callers have to look at its size before they index it.
    static const Content content = content_checks::LoadOrReport<Content>("missions.json", Load);
    return content;
}

} // namespace mission_content
