/*
 * Reads the parking courses from JSON into plain structures and works out geometry that follows
 * from them. Parse wraps the document in a root Entry, hands nested entries to the read functions,
 * and turns the first recorded problem into a failure, so a faulty file gives no partial content.
 * After a problem the readers carry on with default values, and checks between fields are skipped.
 * The district is read before the city levels because they are checked against its size.
 * LaneCones, RoadLines and DistrictHalfSize then derive positions from the parsed values.
 */
#include "game/scenes/parking_scene/parking_content.h"

#include "engine/platform/json_file.h"
#include "game/scenes/kit/content_checks.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace parking_content {
namespace {

using Json = nlohmann::json;

// A stream prints 12 where std::to_string would print 12.000000, which keeps the messages short.
std::string show(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// One entry of the file, read strictly: every key known, every value present and possible. The top
// entry keeps the first problem of all the entries read below it as "ENTRY: what is wrong"; later
// reads do nothing.
class Entry {
  public:
    Entry(const Json& j, std::string name) : Entry(j, std::move(name), nullptr) {}
    // Not copyable, because a copied top entry would still point at the original as its top.
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Asks the top entry, so a problem anywhere in the file makes this false for the parents and
    // siblings too.
    bool ok() const { return top_->problem_.empty(); }
    // The name holds the path to the entry, giving for example: parking.json:
    // parking.classic[2].spawn: missing "at".
    void fail(const std::string& what) {
        if (ok()) top_->problem_ = name_ + ": " + what;
    }
    engine::Failure failure() const { return engine::Fail(top_->problem_); }

    // Does not mark the key as read; a key that is present must still be read, or finish reports
    // it as unknown.
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }

    // Both limits are allowed. After a problem it returns min, so the caller goes on with a value
    // inside its range.
    float number(const char* key, float min, float max) {
        const Json* v = get(key);
        if (!v) return min;
        if (!v->is_number() || v->get<float>() < min || v->get<float>() > max) {
            fail(std::string(key) + " must be a number from " + show(min) + " to " + show(max));
            return min;
        }
        return v->get<float>();
    }

    // A value written as 2.0 is refused, since the JSON library holds it as a float and not as an
    // integer.
    int integer(const char* key, int min, int max) {
        const Json* v = get(key);
        if (!v) return min;
        if (!v->is_number_integer() || v->get<int>() < min || v->get<int>() > max) {
            fail(std::string(key) + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max));
            return min;
        }
        return v->get<int>();
    }

    glm::vec2 point(const char* key) {
        const Json* v = get(key);
        if (!v) return {};
        glm::vec2 p{};
        if (!asPoint(*v, p)) fail(std::string(key) + " must be a point [x, z] of two numbers");
        return p;
    }

    // A bad point empties the whole list instead of leaving part of it. Callers must therefore
    // test ok() before they use front() or back(), whatever minCount they asked for.
    std::vector<glm::vec2> points(const char* key, std::size_t minCount) {
        const Json* v = get(key);
        std::vector<glm::vec2> out;
        if (!v) return out;
        if (!v->is_array() || v->size() < minCount) {
            fail(std::string(key) + " must be a list of at least " + std::to_string(minCount) +
                 " points [x, z]");
            return {};
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            glm::vec2 p;
            if (!asPoint((*v)[i], p)) {
                fail(std::string(key) + "[" + std::to_string(i) + "] must be a point [x, z] of two numbers");
                return {};
            }
            out.push_back(p);
        }
        return out;
    }

    // The child reports to the same top entry. If the value is not an object its constructor has
    // already failed, and read is not called; otherwise finish looks for unknown keys after read
    // has asked for the known ones.
    void object(const char* key, const std::function<void(Entry&)>& read) {
        const Json* v = get(key);
        if (!v) return;
        Entry child(*v, name_ + "." + key, this);
        if (!child.ok()) return;
        read(child);
        child.finish();
    }

    // A list of objects; an absent optional list reads as empty.
    void objects(const char* key, std::size_t minCount, std::size_t maxCount, bool optional,
                 const std::function<void(Entry&)>& read) {
        if (optional && !has(key)) {
            read_.emplace_back(key);
            return;
        }
        const Json* v = get(key);
        if (!v) return;
        if (!v->is_array() || v->size() < minCount || v->size() > maxCount) {
            fail(std::string(key) + " must be a list of " + std::to_string(minCount) +
                 (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " entries");
            return;
        }
        // Stops at the first problem, so entries after it are not read.
        for (std::size_t i = 0; i < v->size() && ok(); ++i) {
            Entry child((*v)[i], name_ + "." + key + "[" + std::to_string(i) + "]", this);
            if (!child.ok()) return;
            read(child);
            child.finish();
        }
    }

    std::vector<glm::vec2> optionalPoints(const char* key) {
        if (has(key)) return points(key, 0);
        read_.emplace_back(key);
        return {};
    }

    // Must come after the reads, because a key counts as known by having been asked for. This
    // catches a misspelt optional key such as "spaceing", which would otherwise pass as absent and
    // fall back to the default.
    void finish() {
        if (!ok() || !j_.is_object()) return;
        for (const auto& [key, _] : j_.items())
            if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
                fail("unknown key \"" + key + "\"");
                return;
            }
    }

  private:
    // A nested entry takes over its parent's top, so at whatever depth a problem occurs it lands
    // in the root; the root is its own top.
    Entry(const Json& j, std::string name, Entry* parent)
        : j_(j), name_(std::move(name)), top_(parent ? parent->top_ : this) {
        if (!j_.is_object()) fail("must be an object");
    }

    // The key is noted before the checks. Null means the value is missing or a problem came
    // earlier, and the readers then return their defaults.
    const Json* get(const char* key) {
        read_.emplace_back(key);
        if (!ok() || !j_.is_object()) return nullptr;
        if (!j_.contains(key)) {
            fail(std::string("missing \"") + key + "\"");
            return nullptr;
        }
        return &j_[key];
    }

    static bool asPoint(const Json& v, glm::vec2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>()};
        // The finite check refuses a coordinate that became infinite as a float.
        return std::isfinite(out.x) && std::isfinite(out.y);
    }

    // A reference, so the parsed document must outlive its entries.
    const Json& j_;
    std::string name_;
    Entry* top_;
    std::string problem_; // the top entry's
    std::vector<std::string> read_;
};

constexpr int kParkedCarLooks = 6;

Pose2 readPose(Entry& e) {
    Pose2 pose;
    pose.at = e.point("at");
    pose.heading = e.number("heading", -360.0f, 360.0f);
    return pose;
}

Hurdles readHurdles(Entry& e) {
    Hurdles h;
    e.objects("lanes", 0, 64, true, [&](Entry& lane) {
        ConeLane l;
        l.route = lane.points("route", 2);
        l.halfWidth = lane.number("halfWidth", 2.0f, 12.0f);
        // The lower limit of 1 m also keeps the division by the spacing in along well away from
        // zero.
        l.spacing = lane.has("spacing") ? lane.number("spacing", 1.0f, 10.0f) : 2.0f;
        // Neighbouring points that coincide would give offsetLine a zero-length leg to normalise,
        // which has no direction.
        for (std::size_t i = 0; i + 1 < l.route.size(); ++i)
            if (glm::distance(l.route[i], l.route[i + 1]) < 0.5f)
                lane.fail("the route's points must be at least 0.5 m apart");
        h.lanes.push_back(std::move(l));
    });
    h.cones = e.optionalPoints("cones");
    e.objects("barriers", 0, 64, true, [&](Entry& wall) {
        Wall w{wall.point("from"), wall.point("to")};
        if (glm::distance(w.from, w.to) < 0.5f) wall.fail("a barrier must be at least 0.5 m long");
        h.barriers.push_back(w);
    });
    e.objects("parkedCars", 0, 64, true, [&](Entry& car) {
        ParkedCar p;
        p.pose = readPose(car);
        p.look = car.integer("look", 0, kParkedCarLooks - 1);
        h.parkedCars.push_back(p);
    });
    return h;
}

bool inside(glm::vec2 p, glm::vec2 halfSize) {
    return std::abs(p.x) <= halfSize.x && std::abs(p.y) <= halfSize.y;
}

ClassicCourse readCourse(Entry& e) {
    ClassicCourse c;
    c.pad = {e.number("width", 12.0f, 200.0f), e.number("depth", 12.0f, 200.0f)};
    e.object("spawn", [&](Entry& s) { c.spawn = readPose(s); });
    e.object("bay", [&](Entry& b) { c.bay = readPose(b); });
    c.hurdles = readHurdles(e);
    c.route = e.points("route", 2);
    // From here on the route is known to hold at least two points, so front() and back() are
    // valid.
    if (!e.ok()) return c;
    const glm::vec2 half = c.pad * 0.5f;
    // The pad is centred on the origin, so half its size is the limit on both sides of each axis.
    if (!inside(c.spawn.at, half))
        e.fail("the spawn point lies outside the pad");
    else if (!inside(c.bay.at, half))
        e.fail("the bay lies outside the pad");
    else if (glm::distance(c.route.front(), c.spawn.at) > 0.5f)
        e.fail("the route must start at the spawn point");
    else if (glm::distance(c.route.back(), c.bay.at) > 0.5f)
        e.fail("the route must end in the bay");
    return c;
}

// The district has to be complete already, as its half size bounds the spawn point and the bay.
CityLevel readCityLevel(Entry& e, const CityDistrict& district) {
    CityLevel l;
    e.object("spawn", [&](Entry& s) { l.spawn = readPose(s); });
    e.object("bay", [&](Entry& b) { l.bay = readPose(b); });
    l.path = e.points("path", 1);
    l.hurdles = readHurdles(e);
    if (!e.ok()) return l;
    const float half = DistrictHalfSize(district);
    if (!inside(l.spawn.at, {half, half}))
        e.fail("the spawn point lies outside the district");
    else if (!inside(l.bay.at, {half, half}))
        e.fail("the bay lies outside the district");
    else if (glm::distance(l.path.back(), l.bay.at) > 0.5f)
        e.fail("the path must end at the bay");
    return l;
}

CityDistrict readDistrict(Entry& e) {
    CityDistrict d;
    d.blocks = e.integer("blocks", 2, 8);
    d.blockSize = e.number("blockSize", 20.0f, 120.0f);
    d.roadWidth = e.number("roadWidth", 7.0f, 20.0f);
    d.seed = std::uint32_t(e.integer("seed", 0, 1 << 30));
    d.trafficCars = e.integer("trafficCars", 0, 64);
    for (glm::vec2 block : e.points("lots", 0)) {
        // The casts cut off fractions, so comparing back finds them: 1.5 becomes 1 and is refused.
        // With 4 blocks the valid indices are 0 to 3. A refused lot is still added, but the
        // recorded problem makes Parse discard the content.
        const glm::ivec2 b{int(block.x), int(block.y)};
        if (float(b.x) != block.x || float(b.y) != block.y || b.x < 0 || b.y < 0 || b.x >= d.blocks ||
            b.y >= d.blocks)
            e.fail("lots must name blocks [column, row] from 0 to " + std::to_string(d.blocks - 1));
        d.lots.push_back(b);
    }
    return d;
}

// The line `offset` to one side of the route (negative: the other side), corners joined by mitres.
std::vector<glm::vec2> offsetLine(const std::vector<glm::vec2>& route, float offset) {
    std::vector<glm::vec2> out;
    // Turns a direction by a quarter: travel along +z, (0, 1), gives (1, 0), so a positive offset
    // lies towards +x.
    auto leftOf = [](glm::vec2 d) { return glm::vec2(d.y, -d.x); };
    for (std::size_t i = 0; i < route.size(); ++i) {
        // The first point has no leg before it and borrows the one after; the last point does the
        // reverse. The route therefore needs at least two points.
        const glm::vec2 in =
            i > 0 ? glm::normalize(route[i] - route[i - 1]) : glm::normalize(route[1] - route[0]);
        const glm::vec2 outDir = i + 1 < route.size() ? glm::normalize(route[i + 1] - route[i]) : in;
        glm::vec2 normal = leftOf(in) + leftOf(outDir);
        const float len = glm::length(normal);
        // On a full turn back the two normals cancel out, and the incoming leg's normal is used
        // instead.
        normal = len > 1e-4f ? normal / len : leftOf(in);
        // Dividing by the cosine of half the bend keeps the line at its offset from both legs: a
        // right angle with offset 3 puts the corner 3 / 0.707 = 4.24 m out. The floor of 0.35
        // limits sharp corners to about 2.86 times the offset.
        const float cosHalf = std::max(0.35f, glm::dot(normal, leftOf(in)));
        out.push_back(route[i] + normal * (offset / cosHalf));
    }
    return out;
}

// Points every `spacing` metres along a polyline, both ends included.
std::vector<glm::vec2> along(const std::vector<glm::vec2>& line, float spacing) {
    std::vector<glm::vec2> points;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec2 a = line[i], b = line[i + 1];
        const float length = glm::distance(a, b);
        // The spacing is stretched or shrunk to fit whole steps: 7 m at 2 m gives 3.5, rounded to
        // 4 steps of 1.75 m. At least one step keeps the start of a short leg.
        const int steps = std::max(1, int(std::round(length / spacing)));
        // The leg's end is left to the next leg, which starts there, so corners are not doubled;
        // the last point is added after the loop.
        for (int s = 0; s < steps; ++s)
            points.push_back(glm::mix(a, b, float(s) / float(steps)));
    }
    points.push_back(line.back());
    return points;
}

} // namespace

// Returns one side's cones and then the other's. A straight 10 m lane along +z with half width 3
// and spacing 2 gives 6 cones at x = -3 and 6 at x = 3. A route of fewer than two points gives
// none.
std::vector<glm::vec2> LaneCones(const ConeLane& lane) {
    std::vector<glm::vec2> cones;
    if (lane.route.size() < 2) return cones;
    for (float side : {-1.0f, 1.0f})
        for (glm::vec2 p : along(offsetLine(lane.route, side * lane.halfWidth), lane.spacing))
            cones.push_back(p);
    return cones;
}

// Gives the centre lines of the roads in rising order, one more than there are blocks and
// symmetric about 0. Three 40 m blocks with 10 m roads have a pitch of 50 m and lines at -75, -25,
// 25 and 75.
std::vector<float> RoadLines(const CityDistrict& d) {
    std::vector<float> lines;
    const float pitch = d.blockSize + d.roadWidth;
    for (int k = 0; k <= d.blocks; ++k)
        lines.push_back((float(k) - float(d.blocks) * 0.5f) * pitch);
    return lines;
}

// Reaches the outer edge of the outermost road, half a road past its centre line: 1.5 x 50 + 5 =
// 80 m for three 40 m blocks and 10 m roads.
float DistrictHalfSize(const CityDistrict& d) {
    return float(d.blocks) * 0.5f * (d.blockSize + d.roadWidth) + d.roadWidth * 0.5f;
}

engine::Result<Content> Parse(const std::string& text, const std::string& file) {
    const engine::Result<Json> j = engine::ParseJson(text, file);
    if (!j) return j.failure();
    Content content;
    Entry root(*j, file + ": parking");
    const std::size_t levels = std::size_t(kLevelsPerSet);
    // Minimum and maximum are equal, so the file must hold exactly one full set of levels.
    root.objects("classic", levels, levels, false,
                 [&](Entry& e) { content.classic.push_back(readCourse(e)); });
    // Must stay ahead of the city list, whose callback uses content.district.
    root.object("district", [&](Entry& e) { content.district = readDistrict(e); });
    root.objects("city", levels, levels, false,
                 [&](Entry& e) { content.city.push_back(readCityLevel(e, content.district)); });
    root.finish();
    if (!root.ok()) return root.failure();
    return content;
}

engine::Result<Content> Load(const std::filesystem::path& file) { return content_checks::Load(file, Parse); }

const Content& Current() {
    // Read on the first call and kept until the program ends, so later changes to the file are not
    // picked up and the returned reference stays valid.
    static const Content content = content_checks::LoadOrReport<Content>("parking.json", Load);
    return content;
}

} // namespace parking_content
