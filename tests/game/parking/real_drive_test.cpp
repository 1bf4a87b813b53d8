#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicles/vehicle_controller.h"
#include "engine/vehicles/waypoint_autopilot.h"
#include "game/scenes/parking_scene/parking_content.h"
#include "tests/game/parking/parking_fixture.h"
#include "tests/support/game_frame.h"

#include <algorithm>

namespace {

class RealDrive : public ParkingSceneTest, public ::testing::WithParamInterface<int> {};

// The physics, the bay's trigger and the completion together: an autopilot drives the course's route
// at walking pace and stops in the bay, as a careful player would, in the smallest car and in the
// longest one.
TEST_P(RealDrive, TheCourseCanBeDrivenIntoItsBayWithoutAKnock) {
    const int level = GetParam();
    const auto& course = parking_content::Current().classic[std::size_t(level)];
    for (int carNumber : {0, 5}) {
        SCOPED_TRACE("car " + std::to_string(carNumber));
        play(ParkingMode::classic, level, carNumber);
        car()->GetComponent<engine::VehicleController>()->inputSource = engine::VehicleInputSource::autopilot;
        auto* pilot = car()->AddComponent<engine::WaypointAutopilot>();
        for (glm::vec2 p : course.route)
            pilot->waypoints.push_back({p.x, 0.0f, p.y});
        pilot->speed = 14.0f;
        pilot->reachRadius = 1.5f;
        for (int i = 0; i < FramesIn(120) && !active(manager().cienmaticCamera); ++i)
            frames(1);
        const glm::vec3 at = car()->transform().position();
        EXPECT_TRUE(active(manager().cienmaticCamera))
            << "not parked; the car stands at " << at.x << ", " << at.z;
        EXPECT_EQ(manager().vehicleHealth, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(ClassicCourses, RealDrive, ::testing::Range(0, parking_content::kLevelsPerSet),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

} // namespace

namespace {

constexpr float kCruise = 22.0f, kCornering = 12.0f, kWalkingPace = 8.0f; // km/h
constexpr float kSlowForCorner = 12.0f;                                   // metres before a turn
constexpr float kBackingOff = -6.0f;                                      // km/h
constexpr float kSwingOut = 15.0f, kLineUp = 6.0f;                        // metres in front of the bay
constexpr float kCheckPointReach = 4.0f; // metres from its middle a checkpoint's box spans
constexpr float kKeepOff = 2.0f;         // metres beside the straight way in a hurdle may stand
constexpr float kLookAhead = 7.0f;       // metres ahead a careful driver watches

glm::vec2 Facing(float headingDegrees) {
    return {std::sin(glm::radians(headingDegrees)), std::cos(glm::radians(headingDegrees))};
}

// Whether a hurdle stands on the straight way into the bay from the street.
bool StraightWayBlocked(const parking_content::CityLevel& course) {
    const glm::vec2 facing = Facing(course.bay.heading);
    std::vector<glm::vec2> hurdles = course.hurdles.cones;
    for (const auto& parked : course.hurdles.parkedCars)
        hurdles.push_back(parked.pose.at);
    return std::any_of(hurdles.begin(), hurdles.end(), [&](glm::vec2 hurdle) {
        const float along = glm::dot(course.bay.at - hurdle, facing);
        const float aside = glm::length(course.bay.at - facing * along - hurdle);
        return along > 0.0f && along < kSwingOut && aside < kKeepOff;
    });
}

// The way a careful driver takes: the checkpoints, then into the bay, which is its last one, swung out
// wide across the street and lined up on it. A bay behind hurdles is come at slantwise past them, as
// the checkpoints lead. Returns where the slow part begins.
std::size_t PlanRoute(const parking_content::CityLevel& course, std::vector<glm::vec3>& route) {
    std::vector<glm::vec2> points(course.path.begin(), course.path.end() - 1);
    const std::size_t slowFrom = points.size();
    if (StraightWayBlocked(course)) {
        points.push_back(course.bay.at);
    } else {
        const glm::vec2 facing = Facing(course.bay.heading);
        const glm::vec2 swing = course.bay.at - facing * kSwingOut;
        // A checkpoint whose box the swing passes through is passed on the way.
        if (!points.empty() && glm::length(points.back() - swing) < kCheckPointReach) points.pop_back();
        for (float out : {kSwingOut, kLineUp, 0.0f})
            points.push_back(course.bay.at - facing * out);
    }
    for (glm::vec2 p : points)
        route.push_back({p.x, 0.0f, p.y});
    return std::min(slowFrom, route.size() - 1);
}

class CityDrive : public ParkingSceneTest, public ::testing::WithParamInterface<int> {
  protected:
    // A careful driver waits while a traffic car or a person is close ahead.
    bool somethingAhead() {
        const engine::Transform& t = car()->transform();
        engine::RaycastHit hit;
        return engine::PhysicsOf(world).SphereCast(
            t.position() + glm::vec3(0, 0.8f, 0) + t.forward() * 2.6f, t.forward(), 1.2f, hit, kLookAhead,
            engine::LayerBit(engine::kLayerTraffic) | engine::LayerBit(engine::kLayerPedestrian));
    }
    // Slows down before a turn of the route, as a careful driver does.
    static bool nearACorner(const engine::WaypointAutopilot& pilot, glm::vec3 at) {
        const std::size_t next = pilot.nextIndex();
        if (next == 0 || next + 1 >= pilot.waypoints.size()) return false;
        const glm::vec3 in = pilot.waypoints[next] - pilot.waypoints[next - 1];
        const glm::vec3 out = pilot.waypoints[next + 1] - pilot.waypoints[next];
        const bool turns = glm::dot(glm::normalize(in), glm::normalize(out)) < 0.7f;
        return turns &&
               glm::distance(glm::vec2(at.x, at.z),
                             glm::vec2(pilot.waypoints[next].x, pilot.waypoints[next].z)) < kSlowForCorner;
    }
    int liveTrafficCars() const {
        const auto* spawner = find("Traffic")->GetComponent<engine::TrafficSpawner>();
        return spawner->isLive() ? int(spawner->cars().size()) : 0;
    }
};

// Through the town's full traffic along the checkpoints, into the bay in the car park, with the car of
// the middle size.
TEST_P(CityDrive, FollowingTheCheckpointsLeadsIntoTheBay) {
    const parking_content::CityLevel& course = parking_content::Current().city[std::size_t(GetParam())];
    play(ParkingMode::city, GetParam(), 2);
    car()->GetComponent<engine::VehicleController>()->inputSource = engine::VehicleInputSource::autopilot;
    auto* pilot = car()->AddComponent<engine::WaypointAutopilot>();
    const std::size_t slowFrom = PlanRoute(course, pilot->waypoints);
    frames(1);
    EXPECT_EQ(liveTrafficCars(), parking_content::Current().district.trafficCars) << "the traffic is on";
    const auto* controller = car()->GetComponent<engine::VehicleController>();
    int frame = 0, wedged = 0, backing = 0;
    for (; frame < FramesIn(240) && !active(manager().cienmaticCamera); ++frame) {
        const bool slow = pilot->nextIndex() >= slowFrom;
        const float pace = slow                                                 ? kWalkingPace
                           : nearACorner(*pilot, car()->transform().position()) ? kCornering
                                                                                : kCruise;
        const bool waiting = somethingAhead();
        // Wedged against a kerb, a post or a car that knocked it aside: it backs off and tries again.
        const bool standing = std::abs(controller->forwardSpeed()) < 1.0f;
        wedged = standing && !waiting && backing <= 0 ? wedged + 1 : 0;
        if (wedged > FramesIn(3)) backing = FramesIn(2);
        pilot->speed = backing-- > 0 ? kBackingOff : waiting ? 0.0f : pace;
        pilot->reachRadius = pilot->nextIndex() + 1 == pilot->waypoints.size() ? 1.0f : slow ? 3.0f : 2.0f;
        frames(1);
    }
    const glm::vec3 at = car()->transform().position();
    EXPECT_TRUE(active(manager().cienmaticCamera))
        << "not parked; the car stands at " << at.x << ", " << at.z;
    EXPECT_FALSE(active(manager().checkPoint)) << "every checkpoint was passed";
    RecordProperty("seconds", frame / engine::Time::kGameFrameRate);
}

INSTANTIATE_TEST_SUITE_P(CityLevels, CityDrive, ::testing::Range(0, parking_content::kLevelsPerSet),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

} // namespace
