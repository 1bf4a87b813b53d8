// A missed checkpoint marker does not hold the route up: driving past beside it, making way towards
// the next one by another road, or reaching a later one moves the marker on.
#include "engine/physics/rigidbody.h"
#include "game/transport/CheckpointPassing.h"
#include "game/transport/Mission_Path.h"
#include "game/transport/Mission_Path_Follower.h"
#include "tests/game/transport/main_scene_fixture.h"

namespace {

using checkpoint_passing::PassedWaypoint;

// A route north from the origin to (0, 100), then east to (100, 100) and (200, 100).
TEST(CheckpointPassing, AWaypointCountsOnceItIsLeftBehindOrALaterOneIsReached) {
    // Points are {x, height, z}. The leg into waypoint 0 runs along +z, so in its rows z tells how
    // far along the vehicle is and x how far off to the side.
    const std::vector<glm::vec3> route = {{0, 0, 100}, {100, 0, 100}, {200, 0, 100}};
    const glm::vec3 start{0, 0, 0};
    struct Row {
        const char* what;
        int current;
        glm::vec3 vehicle;
        // The index PassedWaypoint should return, or -1 for none passed. It can be higher than
        // `current`: the row at {198, 0, 103} starts from 0 and expects 2.
        int passed;
    } rows[] = {
        {"on the way to it", 0, {0, 0, 60}, -1},
        {"beside it, not yet beyond", 0, {-12, 0, 104}, -1},
        {"cutting the corner towards the next", 0, {12, 0, 104}, 0},
        {"beside it and a few metres beyond", 0, {-12, 0, 108}, 0},
        {"beyond it but far off to the side", 0, {-40, 0, 120}, -1},
        {"up a parallel road, well on towards the next", 0, {50, 0, 80}, 0},
        {"just short of it, the next around a corner", 0, {0, 0, 96}, -1},
        {"at a later waypoint", 0, {198, 0, 103}, 2},
        {"at the next one, heights aside", 0, {100, 0, 95}, 1},
        {"the last waypoint, driven past", 2, {208, 0, 110}, 2},
        {"the last waypoint, still ahead", 2, {150, 0, 100}, -1},
        {"no waypoint left", 3, {200, 0, 100}, -1},
    };
    for (const Row& row : rows) {
        // The leg being driven starts at the previous waypoint, or at `start` while waypoint 0 is
        // ahead. The bound of 3 lets in the "no waypoint left" row, which uses route[2] and so
        // stays inside the array.
        const glm::vec3 from =
            row.current > 0 && row.current <= 3 ? route[std::size_t(row.current) - 1] : start;
        EXPECT_EQ(PassedWaypoint(route, row.current, from, row.vehicle), row.passed) << row.what;
    }
}

// Mission 4's delivery route, the truck put where a player who missed the markers would be.
class MissedCheckpoint : public MainSceneTest {
  protected:
    Mission_Path_Follower* follower = nullptr;
    engine::SceneObject* truck = nullptr;

    // The truck exists once the mission is loaded and playing, so it is looked up after both.
    // SecondPath puts the follower on the delivery route without coupling a trailer. The four
    // waypoints are needed because the test reads up to WayPoint(3).
    void SetUp() override {
        Load(4);
        StartPlaying();
        truck = Controller().selectedTruck.get();
        ASSERT_NE(truck, nullptr);
        follower = truck->GetComponent<Mission_Path_Follower>();
        follower->SecondPath();
        ASSERT_GE(follower->Mission_Path->wayPoints.size(), 4u);
    }
    glm::vec3 WayPoint(std::size_t i) { return follower->Mission_Path->wayPoints[i]->transform().position(); }
    // Sets the truck down 1.5 above the given point with no velocity left, so it does not drift on
    // from there, then runs two frames for the follower to take in the new position.
    void PutTruck(glm::vec3 at) {
        truck->transform().setPosition(at + glm::vec3(0, 1.5f, 0));
        truck->GetComponent<engine::Rigidbody>()->setVelocity(glm::vec3(0.0f));
        Frames(2);
    }
    glm::vec3 Marker() { return Controller().checkPoint->transform().position(); }
};

TEST_F(MissedCheckpoint, DrivingPastBesideTheMarkerOrOnToALaterOneMovesItOn) {
    const glm::vec3 start = truck->transform().position();
    // The height difference is dropped, so the direction stays level and the offsets built from it
    // are distances along the ground.
    const glm::vec3 way = glm::normalize(glm::vec3(WayPoint(0).x - start.x, 0, WayPoint(0).z - start.z));
    // Sideways to the approach: for a way of (0, 0, 1) the cross product is (-1, 0, 0), giving
    // (-12, 0, 0), the same offset as the -12 rows of the table above.
    const glm::vec3 aside = glm::cross(way, glm::vec3(0, 1, 0)) * 12.0f;

    PutTruck(WayPoint(0) + aside - way * 3.0f);
    EXPECT_EQ(follower->visitedNode, 0) << "beside the marker, not past it yet";
    EXPECT_EQ(Marker(), WayPoint(0));

    PutTruck(WayPoint(0) + aside + way * 10.0f);
    EXPECT_EQ(follower->visitedNode, 1) << "driven past beside it";
    EXPECT_EQ(Marker(), WayPoint(1));

    // Waypoint 1 is current here and is not visited. Reaching 2 must set visitedNode to 3, one
    // after the waypoint reached, not just step it on by one.
    PutTruck(WayPoint(2));
    EXPECT_EQ(follower->visitedNode, 3) << "the next marker skipped by another road";
    EXPECT_EQ(Marker(), WayPoint(3));
    EXPECT_TRUE(Controller().checkPoint->activeSelf());
}

} // namespace
