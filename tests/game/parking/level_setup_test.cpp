/*
 * Starts levels of both sets and checks what stands in the scene once the first frame has run:
 * course, car, spawn point, caption, start event, map, traffic and cameras. Each test calls play()
 * and then reads the result from the Parking_GameManager of that scene. Levels and cars are
 * counted from zero in the calls, the spawn lists and the events, but from one in the names of
 * built objects and in the caption. Several tests play more than one level, so the manager is
 * fetched again after every load.
 */
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/parking_scene/parking_content.h"
#include "tests/game/parking/parking_fixture.h"

#include <glm/gtx/norm.hpp>

namespace {

using LevelSetUp = ParkingSceneTest;

// Allows 1 mm of distance and about 1.6 degrees of turn. The absolute value is needed because a
// quaternion and its negative describe the same rotation, for which the dot product is -1.
bool samePlace(const engine::Transform& a, const engine::Transform& b) {
    return glm::distance2(a.position(), b.position()) < 1e-6f &&
           std::abs(glm::dot(a.rotation(), b.rotation())) > 0.9999f;
}

TEST_F(LevelSetUp, ClassicLevelZeroWithCarZeroBuildsBothResourcesNumberedFromOne) {
    play(ParkingMode::classic, 0, 0);
    Parking_GameManager& m = manager();
    ASSERT_TRUE(m.currentLevel);
    EXPECT_EQ(m.currentLevel->name(), "Level1(Clone)");
    ASSERT_TRUE(m.currentCar);
    EXPECT_EQ(m.currentCar->name(), "car1(Clone)");
    EXPECT_TRUE(samePlace(m.currentCar->transform(), m.SpawnPoints_1[0]->transform()));
    EXPECT_EQ(m.levelNoText->text,
              "Chapter:  <color=red>Classic</color>  :  Level No <color=green>1</color>");
    // Reading the events also empties the list, so it can be compared only once for each play().
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Start_Classic_Parking 0"});
    EXPECT_FALSE(active(m.CityObjects));
    EXPECT_FALSE(active(m.MapCanvas));
    EXPECT_FALSE(active(m.MapCam));
    EXPECT_TRUE(active(m.Environment));
    EXPECT_EQ(m.vehicleHealth, 1.0f);
    ASSERT_NE(bay(), nullptr);
    // bay() returns the first live bay in the whole world, so its parent is checked to make sure
    // it belongs to this course.
    EXPECT_TRUE(bay()->sceneObject().IsChildOf(*m.currentLevel))
        << "the bay handed the image is the course's own";
    EXPECT_EQ(bay()->parkingProgress.get(), m.paringImg.get());
    EXPECT_FALSE(log.contains(engine::LogLevel::error, "Parking_GameManager"));
}

// Each set and level picks its spawn point and numbers its resources from one.
TEST_F(LevelSetUp, EveryLevelOfBothSetsStartsOnItsOwnSpawnPoint) {
    struct Case {
        ParkingMode set;
        int level, car;
        const char *levelName, *carName, *caption, *event;
    };
    // Index 6 stands for "Level7(Clone)", caption 7, the spawn point at index 6 and an event
    // ending in 6. A null level name marks the city rows, where no course is built. First and last
    // levels are included to catch a numbering that is off by one.
    const Case cases[] = {
        {ParkingMode::classic, 6, 4, "Level7(Clone)", "car5(Clone)",
         "Chapter:  <color=red>Classic</color>  :  Level No <color=green>7</color>",
         "Level_Start_Classic_Parking 6"},
        {ParkingMode::classic, 9, 8, "Level10(Clone)", "car9(Clone)",
         "Chapter:  <color=red>Classic</color>  :  Level No <color=green>10</color>",
         "Level_Start_Classic_Parking 9"},
        {ParkingMode::city, 0, 2, nullptr, "car3(Clone)",
         "Chapter:  <color=red>City</color>  :  Level No <color=green>1</color>",
         "Level_Start_City_Parking 0"},
        {ParkingMode::city, 9, 6, nullptr, "car7(Clone)",
         "Chapter:  <color=red>City</color>  :  Level No <color=green>10</color>",
         "Level_Start_City_Parking 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        play(c.set, c.level, c.car);
        Parking_GameManager& m = manager();
        if (c.levelName) {
            ASSERT_TRUE(m.currentLevel);
            EXPECT_EQ(m.currentLevel->name(), c.levelName);
        } else {
            EXPECT_FALSE(m.currentLevel) << "the city set builds no course";
        }
        ASSERT_TRUE(m.currentCar);
        EXPECT_EQ(m.currentCar->name(), c.carName);
        // Each set has a spawn list of its own, indexed by the level counted from zero.
        const auto& points = c.set == ParkingMode::classic ? m.SpawnPoints_1 : m.SpawnPoints_2;
        EXPECT_TRUE(samePlace(m.currentCar->transform(), points[std::size_t(c.level)]->transform()));
        EXPECT_EQ(m.levelNoText->text, c.caption);
        // play() throws away earlier events before it loads, so a single event also proves that
        // the start was reported once.
        EXPECT_EQ(events(), std::vector<std::string>{c.event});
    }
}

TEST_F(LevelSetUp, CityLevelFourShowsItsLevelTheMapAndLimitsTheCarTo60) {
    play(ParkingMode::city, 4, 8);
    Parking_GameManager& m = manager();
    ASSERT_EQ(m.Levels_2.size(), 10u);
    // Goes through all ten levels, since the others must be off as well as level 4 on.
    for (std::size_t i = 0; i < m.Levels_2.size(); ++i)
        EXPECT_EQ(active(m.Levels_2[i]), i == 4) << "city level " << i;
    EXPECT_TRUE(active(m.CityObjects));
    EXPECT_TRUE(active(m.MapCanvas));
    EXPECT_TRUE(active(m.MapCam));
    EXPECT_TRUE(active(m.MapObj));
    auto* controller = m.currentCar->GetComponent<engine::VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->maxSpeed, 60.0f);
    // The city levels all stand in the scene together, so the live bay has to be the one under the
    // level being played.
    EXPECT_TRUE(bay()->sceneObject().IsChildOf(*m.Levels_2[4])) << "the image goes to the bay of level 4";
    EXPECT_EQ(bay()->parkingProgress.get(), m.paringImg.get());
}

TEST_F(LevelSetUp, ClassicCarsKeepTheTopSpeedOfTheirTuning) {
    play(ParkingMode::classic, 2, 8);
    const auto* controller = car()->GetComponent<engine::VehicleController>();
    EXPECT_EQ(controller->maxSpeed, controller->tuning.maxSpeed);
    // The same car 8 is held to 60 in the city test; a higher value here shows that the limit
    // comes from the set and not from the car's tuning.
    EXPECT_GT(controller->maxSpeed, 60.0f);
}

TEST_F(LevelSetUp, TheTrafficRidesWithTheCarAndRunsOnlyInTown) {
    for (ParkingMode set : {ParkingMode::classic, ParkingMode::city}) {
        SCOPED_TRACE(int(set));
        play(set, 3, 0);
        Parking_GameManager& m = manager();
        ASSERT_TRUE(m.TrafficObj);
        EXPECT_EQ(m.TrafficObj->parent(), car());
        // Holds for both sets: in the classic set the traffic object is active and attached to the
        // car too, yet it puts no cars on the road.
        EXPECT_TRUE(m.TrafficObj->activeInHierarchy());
        EXPECT_EQ(m.TrafficObj->transform().localPosition(), glm::vec3(0.0f));
        // Gives the spawner a second to work, so that finding no cars in the classic set means
        // something.
        seconds(1);
        const bool traffic = !world.FindAllWithTag("TrafficCar").empty();
        EXPECT_EQ(traffic, set == ParkingMode::city);
    }
}

// Every city level: no traffic car is put down near its bay or one of its checkpoints, and the rule
// follows the level played.
TEST_F(LevelSetUp, TheTrafficIsPutDownClearOfTheBayAndTheCheckpoints) {
    for (int level = 0; level < parking_content::kLevelsPerSet; ++level) {
        SCOPED_TRACE("city level " + std::to_string(level + 1));
        play(ParkingMode::city, level, 0);
        frames(1);
        const auto& course = parking_content::Current().city[std::size_t(level)];
        const auto* spawner = manager().TrafficObj->GetComponent<engine::TrafficSpawner>();
        // One place for each point of the path and one more for the bay.
        ASSERT_EQ(spawner->keepClear.size(), course.path.size() + 1);
        std::vector<glm::vec2> places = course.path;
        places.push_back(course.bay.at);
        // Without any cars the loop below would pass without testing a single distance.
        ASSERT_FALSE(spawner->cars().empty());
        for (const auto& car : spawner->cars()) {
            const glm::vec3 at = car->transform().position();
            // The content stores ground points as x and z, so the height of the car is dropped
            // before measuring.
            for (glm::vec2 p : places)
                EXPECT_GE(glm::distance(glm::vec2(at.x, at.z), p), spawner->keepClearRadius)
                    << "a car at " << at.x << ", " << at.z;
        }
    }
}

TEST_F(LevelSetUp, ACityLevelPutsTheCheckpointOnItsFirstWaypoint) {
    play(ParkingMode::city, 4, 0);
    Parking_GameManager& m = manager();
    ASSERT_TRUE(active(m.checkPoint));
    // The first child of a city level holds the waypoints, and its own first child is the first of
    // them.
    engine::SceneObject* path = m.Levels_2[4]->child(0);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(m.checkPoint->transform().position(), path->child(0)->transform().position());

    // Loads the scene again, so the manager is asked for anew below instead of being reached
    // through `m`.
    play(ParkingMode::classic, 4, 0);
    EXPECT_FALSE(active(manager().checkPoint)) << "no checkpoints in the classic set";
}

// Both cameras are checked, because the main one has to be on while the other waits.
TEST_F(LevelSetUp, TheCompletionCameraWaitsOffUntilTheEnd) {
    play(ParkingMode::classic, 0, 0);
    EXPECT_TRUE(active(manager().mainCamera));
    EXPECT_FALSE(active(manager().cienmaticCamera));
}

} // namespace
