#include "engine/vehicles/vehicle_controller.h"
#include "engine/vehicles/waypoint_autopilot.h"
#include "game/scenes/parking_scene/parking_content.h"
#include "tests/game/parking/parking_fixture.h"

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
        for (int i = 0; i < 30 * 120 && !active(manager().cienmaticCamera); ++i)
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

using CityDrive = ParkingSceneTest;

// Through the town's traffic along the checkpoints, into the bay in the car park.
TEST_F(CityDrive, FollowingTheCheckpointsLeadsIntoTheBay) {
    for (int level : {0, 4}) {
        SCOPED_TRACE("city level " + std::to_string(level + 1));
        play(ParkingMode::city, level, 2);
        const auto& path = parking_content::Current().city[std::size_t(level)].path;
        car()->GetComponent<engine::VehicleController>()->inputSource = engine::VehicleInputSource::autopilot;
        auto* pilot = car()->AddComponent<engine::WaypointAutopilot>();
        for (glm::vec2 p : path)
            pilot->waypoints.push_back({p.x, 0.0f, p.y});
        pilot->speed = 22.0f;
        pilot->reachRadius = 2.0f;
        for (int i = 0; i < 30 * 150 && !active(manager().cienmaticCamera); ++i)
            frames(1);
        const glm::vec3 at = car()->transform().position();
        EXPECT_TRUE(active(manager().cienmaticCamera))
            << "not parked; the car stands at " << at.x << ", " << at.z;
        EXPECT_FALSE(active(manager().checkPoint)) << "every checkpoint was passed";
    }
}

} // namespace
