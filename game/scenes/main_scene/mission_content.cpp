#include "game/scenes/main_scene/mission_content.h"

#include "engine/core/catalog.h"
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

// A problem found while reading; the first one is kept.
struct Problem {
    std::string text;
    bool operator()() const { return !text.empty(); }
    void Set(std::string what) {
        if (text.empty()) text = std::move(what);
    }
};

bool isNumber(const json& j) { return j.is_number() && !j.is_boolean(); }

std::optional<glm::vec3> readVec3(const json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (const auto& v : j)
        if (!isNumber(v)) return std::nullopt;
    return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

class PlaceReader {
  public:
    explicit PlaceReader(const Places& named) : named_(named) {}

    // Reads a place; on failure returns nothing with `error` set.
    std::optional<Place> Read(const json& j, std::string& error) const {
        if (j.is_string()) return named(j.get<std::string>(), error);
        if (j.is_array()) return coordinates(j, error);
        if (j.is_object()) return relative(j, error);
        error = "a place is a name, [x, y, z], [x, y, z, heading] or {\"from\", \"offset\", \"turn\"}";
        return std::nullopt;
    }

  private:
    std::optional<Place> named(const std::string& name, std::string& error) const {
        if (auto it = named_.find(name); it != named_.end()) return it->second;
        if (auto it = WorldPlaces().find(name); it != WorldPlaces().end()) return it->second;
        error = "there is no place named '" + name + "'";
        return std::nullopt;
    }

    static std::optional<Place> coordinates(const json& j, std::string& error) {
        if ((j.size() != 3 && j.size() != 4) || !std::all_of(j.begin(), j.end(), isNumber)) {
            error = "a position is [x, y, z] or [x, y, z, heading] in numbers";
            return std::nullopt;
        }
        Place p{{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()},
                j.size() == 4 ? j[3].get<float>() : 0.0f};
        return p;
    }

    std::optional<Place> relative(const json& j, std::string& error) const {
        for (const auto& [key, value] : j.items())
            if (key != "from" && key != "offset" && key != "turn") {
                error = "unknown key '" + key + "' in a relative place";
                return std::nullopt;
            }
        if (!j.contains("from")) {
            error = "a relative place needs \"from\"";
            return std::nullopt;
        }
        std::optional<Place> base = Read(j["from"], error);
        if (!base) return std::nullopt;
        glm::vec3 offset{0.0f};
        if (j.contains("offset")) {
            auto v = readVec3(j["offset"]);
            if (!v) {
                error = "\"offset\" is [x, y, z] in numbers";
                return std::nullopt;
            }
            offset = *v;
        }
        float turn = 0.0f;
        if (j.contains("turn")) {
            if (!isNumber(j["turn"])) {
                error = "\"turn\" is a number of degrees";
                return std::nullopt;
            }
            turn = j["turn"].get<float>();
        }
        const glm::quat frame = glm::angleAxis(glm::radians(base->heading), glm::vec3(0, 1, 0));
        return Place{base->position + frame * offset, base->heading + turn};
    }

    const Places& named_;
};

// Reads the keys of one mission entry, noting the first problem and any key left unread.
class MissionReader {
  public:
    MissionReader(const json& j, const PlaceReader& places, Problem& problem)
        : j_(j), places_(places), problem_(problem) {}

    const json* Get(const char* key, bool required) {
        read_.insert(key);
        if (j_.contains(key)) return &j_[key];
        if (required) problem_.Set(std::string(key) + ": missing");
        return nullptr;
    }

    int Integer(const char* key, int low, int high) {
        const json* v = Get(key, true);
        if (!v) return low;
        if (!v->is_number_integer() || v->get<long long>() < low || v->get<long long>() > high) {
            problem_.Set(std::string(key) + ": a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + " is needed");
            return low;
        }
        return v->get<int>();
    }

    float Number(const char* key, float low, float fallback) {
        const json* v = Get(key, false);
        if (!v) return fallback;
        if (!isNumber(*v) || v->get<float>() < low) {
            problem_.Set(std::string(key) + ": a number of at least " + std::to_string(int(low)) +
                         " is needed");
            return fallback;
        }
        return v->get<float>();
    }

    std::string Text(const char* key, bool required) {
        const json* v = Get(key, required);
        if (!v) return {};
        if (!v->is_string()) {
            problem_.Set(std::string(key) + ": a text is needed");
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
            problem_.Set(std::string(key) + ": a list of template paths is needed");
            return out;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*v)[i].is_string()) {
                problem_.Set(field + ": a template path is needed");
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

    std::vector<Place> PlaceList(const json* v, const std::string& key) {
        std::vector<Place> out;
        if (!v) return out;
        if (!v->is_array()) {
            problem_.Set(key + ": a list of places is needed");
            return out;
        }
        for (std::size_t i = 0; i < v->size(); ++i)
            if (auto p = readPlace((*v)[i], key + "[" + std::to_string(i) + "]")) out.push_back(*p);
        return out;
    }

    std::vector<Place> Places(const char* key, bool required) { return PlaceList(Get(key, required), key); }

    void Finish() {
        for (const auto& [key, value] : j_.items())
            if (!read_.count(key)) {
                problem_.Set("unknown key '" + key + "'");
                return;
            }
    }

  private:
    std::optional<Place> readPlace(const json& v, const std::string& field) {
        std::string error;
        std::optional<Place> p = places_.Read(v, error);
        if (!p) problem_.Set(field + ": " + error);
        return p;
    }

    void checkTemplate(const std::string& field, const std::string& path) {
        if (!path.empty() && !engine::TemplateCatalog::Find(path))
            problem_.Set(field + ": there is no template at '" + path + "'");
    }

    const json& j_;
    const PlaceReader& places_;
    Problem& problem_;
    std::set<std::string, std::less<>> read_;
};

bool knownType(const std::string& type) {
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == t; });
}

std::string checkType(const Mission& m) {
    if (!knownType(m.type))
        return "type: '" + m.type +
               "' is none of TruckTransport, HeliFlying, HeliUnloading, HeliShifting, CarLoading";
    const bool towsTrailer = m.type == "TruckTransport" || m.type == "HeliShifting" || m.type == "CarLoading";
    if (towsTrailer && m.trailer.empty())
        return "trailer: a " + m.type + " mission spawns a trailer; none is set";
    if (towsTrailer && !m.startingTrailerPosition)
        return "startingTrailerPosition: missing, the trailer needs a place";
    if (m.type == "HeliUnloading" && m.trailer.empty())
        return "trailer: the dummy helicopter to unload is not set";
    const bool fliesOrCarries = m.type == "HeliFlying" || m.type == "HeliShifting";
    if (fliesOrCarries && m.heli.empty())
        return "heli: a " + m.type + " mission spawns a helicopter; none is set";
    if ((fliesOrCarries || m.type == "HeliUnloading") && !m.heliPosition) return "heliPosition: missing";
    if ((m.type == "TruckTransport" || m.type == "HeliFlying") && !m.cars.empty())
        return "cars: a " + m.type + " mission drives the player's own vehicle; cars must be empty";
    return {};
}

std::string checkTime(const Mission& m) {
    if (m.seconds > 59) return "seconds: 0 to 59";
    if (m.minutes == 0 && m.seconds == 0) return "minutes: the countdown needs some time";
    return {};
}

std::string checkPaths(const Mission& m) {
    for (std::size_t p = 0; p < m.paths.size(); ++p)
        if (m.paths[p].empty()) return "paths[" + std::to_string(p) + "]: a path needs at least one waypoint";
    return {};
}

std::optional<Mission> readMission(const json& j, int position, const PlaceReader& places, Problem& problem) {
    Mission m;
    MissionReader r(j, places, problem);
    m.index = r.Integer("index", 0, kMissionCount - 1);
    if (!problem() && m.index != position)
        problem.Set("index: " + std::to_string(m.index) + " stands at position " + std::to_string(position));
    m.mode = r.Text("mode", true);
    const std::string_view expectedMode = MissionNumbering::ModeOf(position);
    if (!problem() && m.mode != expectedMode)
        problem.Set("mode: mission " + std::to_string(position) + " belongs to " + std::string(expectedMode));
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
            problem.Set("paths: two paths are needed, [[...], [...]]");
        else
            for (std::size_t p = 0; p < 2; ++p)
                m.paths[p] = r.PlaceList(&(*paths)[p], "paths[" + std::to_string(p) + "]");
    }
    if (const json* props = r.Get("props", false)) {
        if (!props->is_array())
            problem.Set("props: a list of {\"template\", \"at\"} is needed");
        else
            for (std::size_t i = 0; i < props->size() && !problem(); ++i) {
                const std::string field = "props[" + std::to_string(i) + "]";
                const json& prop = (*props)[i];
                if (!prop.is_object() || prop.size() != 2 || !prop.contains("template") ||
                    !prop.contains("at") || !prop["template"].is_string()) {
                    problem.Set(field + ": {\"template\": PATH, \"at\": PLACE} is needed");
                    break;
                }
                std::string error;
                auto at = places.Read(prop["at"], error);
                const std::string path = prop["template"].get<std::string>();
                if (!at)
                    problem.Set(field + ".at: " + error);
                else if (!engine::TemplateCatalog::Find(path))
                    problem.Set(field + ".template: there is no template at '" + path + "'");
                else
                    m.props.push_back({path, *at});
            }
    }
    r.Finish();
    if (problem()) return std::nullopt;
    for (auto check : {checkType, checkTime, checkPaths, CheckArrays})
        if (std::string e = check(m); !e.empty()) {
            problem.Set(e);
            return std::nullopt;
        }
    return m;
}

bool readPlaces(const json& root, Places& out, Problem& problem) {
    if (!root.contains("places")) return true;
    const json& table = root["places"];
    if (!table.is_object()) {
        problem.Set("places: an object of named places is needed");
        return false;
    }
    // In file order, so that a place may be given relative to one named before it.
    for (const auto& [name, value] : table.items()) {
        if (WorldPlaces().count(name)) {
            problem.Set("places." + name + ": the name is taken by a place of the world");
            return false;
        }
        std::string error;
        auto p = PlaceReader(out).Read(value, error);
        if (!p) {
            problem.Set("places." + name + ": " + error);
            return false;
        }
        out.emplace(name, *p);
    }
    return true;
}

} // namespace

const std::map<std::string, Place, std::less<>>& WorldPlaces() {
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

std::string CheckArrays(const Mission& m) {
    if (m.carSpawnPositions.empty()) return "carSpawnPositions: at least one spawn position is needed";
    if (m.CarParking_Points.empty()) return "CarParking_Points: at least one bay is needed";
    if (m.alreadyParkedCarsPositions.size() != m.alreadyParkedCars.size())
        return "alreadyParkedCarsPositions: " + std::to_string(m.alreadyParkedCarsPositions.size()) +
               " positions for " + std::to_string(m.alreadyParkedCars.size()) + " alreadyParkedCars";
    if (!m.usesCarBays()) return {};
    const std::size_t cars = m.cars.size();
    if (cars == 0) return "cars: a " + m.type + " mission parks cars; at least one is needed";
    if (m.CarParking_Points.size() < cars)
        return "CarParking_Points: " + std::to_string(m.CarParking_Points.size()) + " bays for " +
               std::to_string(cars) + " cars";
    if (m.parkedCars.size() < cars)
        return "parkedCars: " + std::to_string(m.parkedCars.size()) + " look-alikes for " +
               std::to_string(cars) + " cars";
    if (m.alreadyParkedCars.size() + 1 < cars)
        return "alreadyParkedCars: " + std::to_string(m.alreadyParkedCars.size()) + " carrier cars for " +
               std::to_string(cars) + " cars; one leaves the carrier for every car parked after the first";
    if (m.carSpawnPositions.size() + 1 < cars)
        return "carSpawnPositions: " + std::to_string(m.carSpawnPositions.size()) + " spawn positions for " +
               std::to_string(cars) + " cars; the cars after the first start at positions " +
               std::to_string(cars - 2) + " down to 0";
    return {};
}

bool Parse(const std::string& text, const std::string& file, Content& out, std::string& error) {
    json root;
    if (!content_checks::ParseObject(text, file, root, error)) return false;
    for (const auto& [key, value] : root.items())
        if (key != "places" && key != "missions") {
            error = file + ": unknown key '" + key + "'";
            return false;
        }
    Problem problem;
    Places places;
    if (!readPlaces(root, places, problem)) {
        error = file + ": " + problem.text;
        return false;
    }
    if (!root.contains("missions") || !root["missions"].is_array() ||
        root["missions"].size() != std::size_t(kMissionCount)) {
        error =
            file + ": missions: a list of exactly " + std::to_string(kMissionCount) + " missions is needed";
        return false;
    }
    Content content;
    const PlaceReader reader(places);
    for (int i = 0; i < kMissionCount; ++i) {
        auto mission = readMission(root["missions"][std::size_t(i)], i, reader, problem);
        if (!mission) {
            error = file + ": missions[" + std::to_string(i) + "] (mission " + std::to_string(i) +
                    "): " + problem.text;
            return false;
        }
        content.missions.push_back(std::move(*mission));
    }
    out = std::move(content);
    return true;
}

bool Load(const std::filesystem::path& file, Content& out, std::string& error) {
    return content_checks::Load(file, out, error, Parse);
}

const Content& Current() {
    static const Content content = content_checks::LoadOrReport<Content>("missions.json", Load);
    return content;
}

} // namespace mission_content
