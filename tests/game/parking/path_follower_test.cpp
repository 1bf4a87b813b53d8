/*
 * Plays parking levels and checks how the follower moves the checkpoint marker along the level's
 * waypoints. The tests never drive to the marker: they simulate the car body entering its collider
 * and run one frame, after which visitedNode and the marker's position are read. The follower and
 * the manager must share one marker object. A classic level leaves the follower without path or
 * marker.
 */
#include "engine/audio/audio_source.h"
#include "game/parking/Mission_Path_Follower_Parking.h"
#include "game/transport/Mission_Path.h"
#include "tests/game/parking/parking_fixture.h"

namespace {

class CityPath : public ParkingSceneTest {
  protected:
    Mission_Path_Follower_Parking& follower() const {
        return *car()->GetComponent<Mission_Path_Follower_Parking>();
    }
    engine::SceneObject* marker() const { return manager().checkPoint.get(); }
    void reachCheckPoint() {
        engine::PhysicsOf(world).SimulateTriggerEnter(*carBody(), *colliderOf(marker()));
        frames(1);
    }
};

TEST_F(CityPath, TheMarkerHopsAlongTheLevelsPathAndGoesAfterTheLast) {
    play(ParkingMode::city, 4, 0);
    Mission_Path* path = follower().Mission_Path.get();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(&path->sceneObject(), manager().Levels_2[4]->child(0)) << "the path on child 0 of level 4";
    const auto& points = path->wayPoints;
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(follower().checkPoint.get(), marker());
    // Starts at 1 because the count is read after a hit: the first hit gives visitedNode 1 and
    // puts the marker on points[1].
    for (std::size_t i = 1; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        reachCheckPoint();
        EXPECT_EQ(follower().visitedNode, int(i));
        EXPECT_TRUE(follower().checkPointAudioSource->isPlaying()) << "a chime at every waypoint";
        EXPECT_EQ(marker()->transform().position(), points[i]->transform().position());
    }
    // One hit more than there are moves: with 3 waypoints, hits 1 and 2 move the marker and hit 3
    // hides it.
    reachCheckPoint();
    EXPECT_EQ(follower().visitedNode, int(points.size()));
    EXPECT_FALSE(marker()->activeInHierarchy()) << "hidden after the last waypoint";
}

TEST_F(CityPath, OtherTriggersDoNotMoveTheMarker) {
    play(ParkingMode::city, 1, 0);
    const glm::vec3 before = marker()->transform().position();
    driveIntoBay();
    frames(1);
    EXPECT_EQ(follower().visitedNode, 0);
    EXPECT_EQ(marker()->transform().position(), before);
}

TEST_F(CityPath, AClassicLevelHasNoPathToFollow) {
    play(ParkingMode::classic, 4, 0);
    EXPECT_FALSE(follower().checkPoint);
    EXPECT_FALSE(follower().Mission_Path);
    EXPECT_EQ(follower().visitedNode, 0);
}

} // namespace
