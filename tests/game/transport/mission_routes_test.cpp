// The checkpoints of every mission lead the player on towards the bay: the next one is never behind
// the way the player arrives, never further from the bay, and never off the mini-map.
#include "game/scenes/main_scene/mission_content.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using mission_content::Mission;

constexpr float kMiniMapRange = 120.0f; // metres from the mini-map's centre to its edge
constexpr float kSideways = 95.0f;      // degrees: a turn at a junction, but no turning back

glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }
glm::vec2 facing(float heading) { return {std::sin(glm::radians(heading)), std::cos(glm::radians(heading))}; }

// Where the player sets off and the targets the mission leads to, in order. A truck sets off from
// its trailer's coupling point the way the trailer faces: backing onto the trailer is the one turn
// back a mission asks for.
struct Route {
    glm::vec2 start;
    glm::vec2 heading;
    std::vector<glm::vec2> targets;
};

Route routeOf(const Mission& m) {
    Route r;
    const bool truck = m.type == "TruckTransport";
    const mission_content::Place& from = truck            ? m.paths[0].back()
                                         : m.heliPosition ? *m.heliPosition
                                                          : m.carSpawnPositions[0];
    r.start = ground(from.position);
    r.heading = facing(truck ? m.startingTrailerPosition->heading : from.heading);
    for (std::size_t path = truck ? 1 : 0; path < 2; ++path)
        for (const auto& p : m.paths[path])
            r.targets.push_back(ground(p.position));
    r.targets.push_back(ground(m.CarParking_Points[0].position));
    return r;
}

std::string where(glm::vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// What is wrong with a mission's route, one line a fault; none when it leads on.
std::vector<std::string> routeFaults(const Mission& m) {
    std::vector<std::string> faults;
    const Route route = routeOf(m);
    const glm::vec2 bay = route.targets.back();
    glm::vec2 at = route.start, arriving = route.heading;
    for (glm::vec2 next : route.targets) {
        const glm::vec2 leg = next - at;
        const float length = glm::length(leg);
        if (length < 0.5f) continue; // the same place twice: a path ending on its bay
        const glm::vec2 way = leg / length;
        const std::string step = "from " + where(at) + " to " + where(next) + ": ";
        if (glm::degrees(std::acos(std::clamp(glm::dot(way, arriving), -1.0f, 1.0f))) > kSideways)
            faults.push_back(step + "behind");
        if (glm::distance(next, bay) > glm::distance(at, bay) + 0.5f)
            faults.push_back(step + "away from the bay");
        if (length > kMiniMapRange) faults.push_back(step + "off the mini-map");
        at = next;
        arriving = way;
    }
    return faults;
}

TEST(MissionRoutes, EveryCheckpointLeadsOnTowardsTheBay) {
    const auto& missions = mission_content::Current().missions;
    ASSERT_EQ(missions.size(), 36u);
    for (const Mission& m : missions)
        for (const std::string& fault : routeFaults(m))
            ADD_FAILURE() << "mission " << m.index << " (" << m.type << "): " << fault;
}

// The faults a player met: a checkpoint on the far side of the map, and one back the way they came.
TEST(MissionRoutes, AJumpAndATurnBackAreFound) {
    Mission m = mission_content::Current().missions[4]; // depot, J00, J10, the plaza
    ASSERT_EQ(m.paths[1].size(), 4u);
    auto faultsWith = [&](std::vector<glm::vec3> points) {
        Mission changed = m;
        changed.paths[1].clear();
        for (glm::vec3 p : points)
            changed.paths[1].push_back({p, 0.0f});
        std::string all;
        for (const std::string& f : routeFaults(changed))
            all += f + "; ";
        return all;
    };
    const glm::vec3 plaza = m.paths[1].back().position;
    EXPECT_EQ(faultsWith({{-200, 0, -200}, {-100, 0, -200}, {-20, 0, -200}, plaza}), "");
    EXPECT_EQ(faultsWith({{-200, 0, -200}, {-20, 0, -200}, plaza}),
              "from (-200, -200) to (-20, -200): off the mini-map; ");
    const std::string back =
        faultsWith({{-200, 0, -200}, {-100, 0, -200}, {-150, 0, -200}, {-20, 0, -200}, plaza});
    EXPECT_NE(
        back.find("from (-100, -200) to (-150, -200): behind; from (-100, -200) to (-150, -200): away from "
                  "the bay"),
        std::string::npos)
        << back;
}

} // namespace
