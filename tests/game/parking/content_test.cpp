/*
 * Checks the parking level data in two ways: parking.json is loaded once and its courses are
 * measured as plain geometry, and spoilt copies of the same file are parsed to see which message
 * comes back. The classic tests walk a route in quarter-metre samples and ask Course for the gap
 * to the nearest hurdle, while the city tests hold each point of the drive against the street
 * grid. Points lie on the ground plane in metres, x first and z second. No scene or physics world
 * is built.
 */
#include "game/scenes/parking_scene/parking_content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using parking_content::Content;

// The widest car is 2 m across: a route must keep its centre this far from any hurdle.
constexpr float kClearance = 1.3f;

// Projects `p` onto the line through `a` and `b` and clamps to the segment, so beyond an end the
// distance is to that end. With a (0,0), b (2,0) and p (5,4), t is 10/4 = 2.5, clamped to 1, and
// the result is 5. The 1e-6 keeps a segment of no length from dividing by zero; it then acts as
// the point `a`.
float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Points along a polyline every `step` metres.
std::vector<glm::vec2> sample(const std::vector<glm::vec2>& line, float step) {
    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        // The division is cut down to a whole number, so points lie `step` apart or somewhat more:
        // 0.9 m at a step of 0.25 gives 3 pieces of 0.3 m. A segment shorter than the step still
        // gives its starting point.
        const int n = std::max(1, int(glm::distance(line[i], line[i + 1]) / step));
        for (int s = 0; s < n; ++s)
            out.push_back(glm::mix(line[i], line[i + 1], float(s) / float(n)));
    }
    // Each segment leaves out its own end, because the next one starts there, so the end of the
    // whole line is added here. The line must hold at least one point.
    out.push_back(line.back());
    return out;
}

// How far a car's centre at `p` is from the course's hurdles: the cones (0.2 m round), the barriers
// (0.6 m thick) and the parked cars (about 2 m wide and 4.5 m long).
struct Course {
    // Held by reference, so a Course must not outlive the content it measures.
    const parking_content::ClassicCourse& c;
    // Built from `c`, which therefore has to stay declared above it: members are initialised in
    // the order of declaration.
    std::vector<glm::vec2> cones = allCones(c);

    static std::vector<glm::vec2> allCones(const parking_content::ClassicCourse& c) {
        std::vector<glm::vec2> cones = c.hurdles.cones;
        for (const auto& lane : c.hurdles.lanes) {
            // A lane is described by its shape; turning it into cones here, once, lets clearance()
            // treat lane cones and loose ones alike.
            const auto more = parking_content::LaneCones(lane);
            cones.insert(cones.end(), more.begin(), more.end());
        }
        return cones;
    }

    // The smallest gap over all hurdles, measured from their surfaces. It turns negative when `p`
    // is inside a hurdle and stays at 1e9 when the course has none.
    float clearance(glm::vec2 p) const {
        float gap = 1e9f;
        for (glm::vec2 cone : cones)
            gap = std::min(gap, glm::distance(p, cone) - 0.2f);
        for (const auto& wall : c.hurdles.barriers)
            gap = std::min(gap, distanceToSegment(p, wall.from, wall.to) - 0.3f);
        for (const auto& car : c.hurdles.parkedCars) {
            // The heading is in degrees from the z axis towards x: 0 gives (0,1) and 90 gives
            // (1,0). The parked car is taken as a 2.6 m segment with a radius of 1 m, which makes
            // a rounded shape 4.6 m long and 2 m wide.
            const glm::vec2 along{std::sin(glm::radians(car.pose.heading)),
                                  std::cos(glm::radians(car.pose.heading))};
            gap = std::min(gap, distanceToSegment(p, car.pose.at - along * 1.3f, car.pose.at + along * 1.3f) -
                                    1.0f);
        }
        return gap;
    }
    float narrowest() const {
        float gap = 1e9f;
        for (glm::vec2 p : sample(c.route, 0.25f))
            gap = std::min(gap, clearance(p));
        return gap;
    }
    // Metres driven weighted by how close the hurdles are: longer and tighter courses score more.
    float difficulty() const {
        // Each sample counts as a quarter metre divided by its gap, so 10 m driven with 2 m to
        // spare scores about 5. The floor of 0.3 limits what one tight spot can add and keeps a
        // zero or negative gap from spoiling the sum.
        float sum = 0;
        for (glm::vec2 p : sample(c.route, 0.25f))
            sum += 0.25f / std::max(0.3f, clearance(p));
        return sum;
    }
};

const Content& content() {
    // Loaded on the first call and shared by the tests after it. If loading fails, the failure is
    // reported in the test that called first and an empty Content is kept, which the level-count
    // assertions then catch.
    static const Content c = [] {
        const auto loaded = parking_content::Load(std::string(TOWLINE_CONTENT_DIR) + "/parking.json");
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded ? *loaded : Content{};
    }();
    return c;
}

TEST(ParkingContent, EveryClassicCourseHasAClearRouteFromItsSpawnPointIntoItsBay) {
    // Has to be fatal: with no levels the loop below would pass without checking anything.
    ASSERT_EQ(content().classic.size(), 10u);
    for (std::size_t i = 0; i < content().classic.size(); ++i) {
        SCOPED_TRACE("classic level " + std::to_string(i + 1));
        const auto& course = content().classic[i];
        EXPECT_GE(Course{course}.narrowest(), kClearance);
        for (glm::vec2 p : course.route) {
            // The pad is centred on the origin and `pad` is its full size, so a 40 m wide pad
            // allows x up to 18.7. Testing the corners of the route is enough, since a straight
            // leg between two points inside a rectangle stays inside it.
            EXPECT_LT(std::abs(p.x), course.pad.x * 0.5f - kClearance);
            EXPECT_LT(std::abs(p.y), course.pad.y * 0.5f - kClearance);
        }
    }
}

TEST(ParkingContent, EachClassicCourseIsHarderThanTheOneBefore) {
    const auto& courses = content().classic;
    for (std::size_t i = 1; i < courses.size(); ++i) {
        SCOPED_TRACE("classic level " + std::to_string(i + 1));
        // The margin of 0.5 asks for a noticeable step in difficulty, not just a rounding
        // difference.
        EXPECT_GT(Course{courses[i]}.difficulty(), Course{courses[i - 1]}.difficulty() + 0.5f);
        ASSERT_FALSE(courses[i].hurdles.lanes.empty());
        EXPECT_LE(courses[i].hurdles.lanes[0].halfWidth, courses[i - 1].hurdles.lanes[0].halfWidth)
            << "lanes never widen";
    }
}

// The same lines serve both axes: a point is on a street if it is within half a road's width of a
// line in x or in z.
bool onRoad(glm::vec2 p, const parking_content::CityDistrict& d) {
    for (float line : parking_content::RoadLines(d))
        if (std::abs(p.x - line) <= d.roadWidth * 0.5f || std::abs(p.y - line) <= d.roadWidth * 0.5f)
            return true;
    return false;
}

// Inside a block of buildings (not a car park), short of its pavement's edge.
bool inBuildings(glm::vec2 p, const parking_content::CityDistrict& d) {
    // Neighbouring lines enclose a block, so n lines give n - 1 blocks along each axis. With lines
    // at 0 and 60 and a block size of 40, the buildings reach from 10 to 50.
    const auto lines = parking_content::RoadLines(d);
    for (int i = 0; i + 1 < int(lines.size()); ++i)
        for (int j = 0; j + 1 < int(lines.size()); ++j) {
            if (std::find(d.lots.begin(), d.lots.end(), glm::ivec2(i, j)) != d.lots.end()) continue;
            const glm::vec2 centre{(lines[i] + lines[i + 1]) * 0.5f, (lines[j] + lines[j + 1]) * 0.5f};
            const glm::vec2 off = glm::abs(p - centre);
            if (off.x < d.blockSize * 0.5f && off.y < d.blockSize * 0.5f) return true;
        }
    return false;
}

TEST(ParkingContent, EveryCityPathRunsOnTheStreetsToABayOffTheBuildings) {
    const auto& d = content().district;
    ASSERT_EQ(content().city.size(), 10u);
    for (std::size_t i = 0; i < content().city.size(); ++i) {
        SCOPED_TRACE("city level " + std::to_string(i + 1));
        const auto& level = content().city[i];
        EXPECT_TRUE(onRoad(level.spawn.at, d)) << "starts on a street";
        // The spawn point is not taken from the path, so it is put in front to have the first leg
        // checked too.
        std::vector<glm::vec2> drive{level.spawn.at};
        drive.insert(drive.end(), level.path.begin(), level.path.end());
        for (glm::vec2 p : sample(drive, 1.0f))
            EXPECT_FALSE(inBuildings(p, d)) << "through a block at " << p.x << ", " << p.y;
        // The last point of the path is left out because it leads to the bay, which may lie off
        // the street. Writing k + 1 < size also keeps an empty path from wrapping the unsigned
        // count.
        for (std::size_t k = 0; k + 1 < level.path.size(); ++k)
            EXPECT_TRUE(onRoad(level.path[k], d)) << "checkpoint " << k;
        EXPECT_GE(level.path.size(), 2u) << "at least one checkpoint before the bay";
    }
}

// Broken files are refused with the file, the entry and what is wrong.
TEST(ParkingContent, BadFilesAreRefusedWithWhatIsWrong) {
    // Read as raw JSON instead of through Load, so that single entries can be damaged and the text
    // handed to Parse.
    nlohmann::json good;
    {
        std::ifstream in(std::string(TOWLINE_CONTENT_DIR) + "/parking.json");
        in >> good;
    }
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"unknown key", [](auto& j) { j["classic"][2]["colour"] = "red"; },
         "parking.classic[2]: unknown key \"colour\""},
        {"missing bay", [](auto& j) { j["city"][4].erase("bay"); }, "parking.city[4]: missing \"bay\""},
        {"nine levels", [](auto& j) { j["classic"].erase(9); },
         "parking: classic must be a list of 10 entries"},
        {"bay off the pad",
         [](auto& j) {
             j["classic"][0]["bay"]["at"] = {0, 500};
         },
         "the bay lies outside the pad"},
        {"route from elsewhere",
         [](auto& j) {
             j["classic"][1]["route"][0] = {3, 3};
         },
         "the route must start at the spawn point"},
        {"not a point",
         [](auto& j) {
             j["classic"][0]["cones"] = {{1, 2, 3}};
         },
         "cones[0] must be a point [x, z]"},
        {"a lot off the map",
         [](auto& j) {
             j["district"]["lots"] = {{7, 0}};
         },
         "parking.district: lots must name blocks"},
        {"narrow lane", [](auto& j) { j["classic"][3]["lanes"][0]["halfWidth"] = 1; },
         "halfWidth must be a number from 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy; otherwise an earlier fault would be reported in
        // place of the one under test.
        nlohmann::json spoilt = good;
        c.spoil(spoilt);
        const auto parsed = parking_content::Parse(spoilt.dump(), "parking.json");
        EXPECT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.message), std::string::npos) << parsed.error();
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix, while the line above accepts the message anywhere.
        EXPECT_EQ(parsed.error().rfind("parking.json: ", 0), 0u)
            << "names the file first: " << parsed.error();
    }
    const auto notJson = parking_content::Parse("{ not json", "parking.json");
    EXPECT_FALSE(notJson.ok());
    // Column 4 is the "o": the "n" before it could still begin null, but "o" cannot follow.
    EXPECT_NE(notJson.error().find("parking.json: line 1, column 4: syntax error"), std::string::npos)
        << notJson.error();
}

} // namespace
