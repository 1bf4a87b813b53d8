/*
 * Runs road lanes, signals, traffic cars, pedestrians and the spawner in a live world and checks
 * where things end up. Each fixture test starts from the town that SetUp builds, adds objects to
 * it, steps the world frame by frame, and reads back positions, lights and car states. The tests
 * that place a car themselves put it on lane 0, which runs along +Z, so a distance along that lane
 * is a difference in z. Stopping places are checked as bands around a worked-out spot rather than
 * as exact values. Several tests then clear the way or wait longer to see the car move again.
 */
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/keep_clear.h"
#include "engine/traffic/pedestrian.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_builder.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_signal.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "tests/support/game_frame.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::RoadGraph;
using engine::SceneObject;
using engine::SignalLight;

namespace {

// A town block: four junctions on a 100 m square with two-way roads round it, and a sidewalk loop.
class TrafficTest : public ::testing::Test {
  protected:
    engine::World world;
    // Belongs to the Town object in world, so nothing here deletes it.
    RoadGraph* roads = nullptr;
    // Node indexes as AddNode returns them, one for each corner of the square; west is the corner
    // at the origin.
    int north = 0, east = 0, south = 0, west = 0;

    void SetUp() override {
        SceneObject* town = world.CreateObject("Town");
        roads = town->AddComponent<RoadGraph>();
        west = roads->AddNode({0, 0, 0});
        north = roads->AddNode({0, 0, 100});
        east = roads->AddNode({100, 0, 100});
        south = roads->AddNode({100, 0, 0});
        // The order of these calls fixes the lane indexes the tests use. A road adds a lane each
        // way, first from its first node to its second: west to north gives lanes 0 and 1, and
        // lane 2 then leads from north to east.
        roads->AddRoad(west, north);
        roads->AddRoad(north, east);
        roads->AddRoad(east, south);
        roads->AddRoad(south, west);
        // The corners lie 6 m inside the square, so a side is 94 - 6 = 88 m long; the final true
        // closes the path into a loop.
        roads->AddWalkway({{6, 0, 6}, {6, 0, 94}, {94, 0, 94}, {94, 0, 6}}, true);
    }

    // Turns seconds into a whole number of fixed steps and runs the entire world for each, so
    // physics, signals and cars advance together.
    void RunSeconds(float s) {
        for (int i = 0, n = FramesIn(s); i < n; ++i)
            world.Frame(kFrame);
    }

    // Builds a catalogue car and puts it on a lane, along metres from the lane's start. The model
    // must be in the catalogue, because the lookup is dereferenced straight away.
    engine::TrafficCar* Car(int lane, float along, const char* model = "Sedan") {
        SceneObject* o = engine::BuildTrafficCar(world, *engine::VehicleCatalog::Current().trafficCar(model));
        auto* car = o->GetComponent<engine::TrafficCar>();
        // The graph is set before the car is placed, since a lane index has meaning only within a
        // graph.
        car->roads = roads;
        car->PlaceOnLane(lane, along);
        return car;
    }

    // Something solid standing on a lane, where the traffic must not drive into it.
    SceneObject* Obstacle(glm::vec3 at) {
        SceneObject* o = world.CreateObject("Obstacle");
        // The box is 2 m high and centred on its object, so raising it by 1 m rests its underside
        // at the given point.
        o->transform().setPosition(at + glm::vec3(0, 1, 0));
        // At 3 m deep, its near face lies 1.5 m before the point it was placed at; the gap sums
        // below count on that.
        o->AddComponent<engine::BoxCollider>()->size = {3, 2, 3};
        o->GetComponent<engine::BoxCollider>()->layer = engine::kLayerVehicle;
        return o;
    }
};

} // namespace

TEST_F(TrafficTest, LanesKeepToTheRightAndStopShortOfTheJunctions) {
    const RoadGraph::Lane& up = roads->lanes()[0];   // west to north, heading +Z
    const RoadGraph::Lane& down = roads->lanes()[1]; // north to west
    // The road's centre line is x = 0 here, so x is directly the sideways offset of the lane.
    EXPECT_NEAR(up.from.x, 1.8f, 1e-4f) << "+Z traffic keeps to +X, its right";
    EXPECT_NEAR(down.from.x, -1.8f, 1e-4f);
    EXPECT_NEAR(up.from.z, roads->junctionInset, 1e-4f);
    EXPECT_NEAR(up.to.z, 100 - roads->junctionInset, 1e-4f);
    EXPECT_EQ(roads->NextLanes(0), (std::vector<int>{2})) << "on to the east, never straight back";

    // A graph works without a scene object. With a single road, the only lane leaving the far node
    // is the one leading back.
    RoadGraph dead;
    const int a = dead.AddNode({0, 0, 0}), b = dead.AddNode({0, 0, 50});
    dead.AddRoad(a, b);
    EXPECT_EQ(dead.NextLanes(0), (std::vector<int>{1})) << "a dead end turns round";

    const auto& walk = roads->walkways()[0];
    // Four sides of 88 m make 352 m. The fourth exists only because the loop is closed; an open
    // path would measure 264 m.
    EXPECT_NEAR(walk.length(), 4 * 88.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(walk.PointAt(walk.length() + 10), walk.PointAt(10)), 0.0f, 1e-3f)
        << "a loop wraps";
}

TEST_F(TrafficTest, SignalGroupsTakeTurns) {
    auto* signal = world.CreateObject("Junction")->AddComponent<engine::TrafficSignal>();
    // Group 0 is green until 10 s, amber until 12 s and red from then on; after 1 s of red for
    // both, group 1 gets its green at 13 s. The checks fall at 5, 11 and 13 s.
    signal->greenSeconds = 10;
    signal->amberSeconds = 2;
    signal->allRedSeconds = 1;
    // A lambda, so that each check reads the lights anew.
    auto lights = [&] { return std::pair{signal->LightOf(0), signal->LightOf(1)}; };
    RunSeconds(5);
    EXPECT_EQ(lights(), (std::pair{SignalLight::green, SignalLight::red}));
    RunSeconds(6);
    EXPECT_EQ(lights(), (std::pair{SignalLight::amber, SignalLight::red}));
    RunSeconds(2);
    EXPECT_EQ(lights(), (std::pair{SignalLight::red, SignalLight::green}));
    world.time().timeScale = 0;
    RunSeconds(30);
    EXPECT_EQ(lights(), (std::pair{SignalLight::red, SignalLight::green}))
        << "a paused game holds the lights";
}

TEST_F(TrafficTest, ACarDrivesRoundTheBlockOnItsLanes) {
    engine::TrafficCar* car = Car(0, 10);
    float furthestOff = 0, distance = 0;
    glm::vec3 last = car->transform().position();
    for (int i = 0; i < FramesIn(60); ++i) {
        world.Frame(kFrame);
        float along = 0;
        // Measured against whichever lane is nearest, not the car's own, because the car changes
        // lanes at the corners and the lanes stop short of the junctions. NearestLane also fills
        // in along.
        const int nearest = roads->NearestLane(car->transform().position(), along);
        const glm::vec3 onLane = roads->PointOnLane(nearest, along);
        // Only x and z count; the height of the car's origin above the road is not an error in
        // steering.
        furthestOff = std::max(furthestOff, glm::length(glm::vec2(car->transform().position().x - onLane.x,
                                                                  car->transform().position().z - onLane.z)));
        distance += glm::distance(car->transform().position(), last);
        last = car->transform().position();
    }
    EXPECT_LT(furthestOff, 4.5f) << "it cuts corners, but stays on its side of the road";
    // 45 km/h is 12.5 m/s, or 750 m in 60 s without slowing; 450 m asks for an average of 7.5 m/s.
    EXPECT_GT(distance, 450.0f) << "over 60 s at up to 45 km/h with four corners";
    // An up vector with y above 0.999 means a tilt of less than about 2.6 degrees.
    EXPECT_GT(car->transform().up().y, 0.999f);
}

TEST_F(TrafficTest, ItKeepsItsDistanceBehindWhatStandsInTheLane) {
    engine::TrafficCar* car = Car(0, 0);
    SceneObject* block = Obstacle(roads->PointOnLane(0, 60));
    RunSeconds(15);
    // Bumper to obstacle: the near face is at 60 - 1.5 = 58.5 m along the lane, and the car's
    // front is its centre plus half its length, less the z where the lane starts.
    const float gap =
        60 - 1.5f - (car->transform().position().z + car->tuning.size.z * 0.5f - roads->lanes()[0].from.z);
    EXPECT_TRUE(car->blocked());
    EXPECT_LT(std::abs(car->speed()), 0.1f);
    EXPECT_GT(gap, car->tuning.safeGap - 0.5f);
    EXPECT_LT(gap, car->tuning.safeGap + 2.0f);

    world.Destroy(block);
    RunSeconds(5);
    EXPECT_GT(car->speed(), 5.0f) << "it drives on once the way is clear";
}

// A place kept clear (a checkpoint on the road) with a car standing just beyond it: a car coming up
// waits before the place instead of queueing into it, and goes on through once the way is clear.
TEST_F(TrafficTest, ItDoesNotQueueIntoAPlaceKeptClear) {
    const glm::vec3 origin = roads->lanes()[0].from;
    SceneObject* place = world.CreateObject("CheckPoint");
    place->transform().setPosition(roads->PointOnLane(0, 50));
    // The place covers 42 to 58 m along the lane. The obstacle's near face is at 64 - 1.5 = 62.5
    // m, which leaves 4.5 m between the two for a car that drove through.
    place->AddComponent<engine::KeepClear>()->radius = 8;
    SceneObject* block = Obstacle(roads->PointOnLane(0, 64));
    engine::TrafficCar* car = Car(0, 0);
    RunSeconds(15);
    const float front = car->transform().position().z + car->tuning.size.z * 0.5f - origin.z;
    EXPECT_LT(std::abs(car->speed()), 0.1f);
    // The place begins at 42 m; half a metre of overrun is allowed.
    EXPECT_LT(front, 42.5f) << "it waits before the place";
    EXPECT_GT(front, 30.0f) << "close up to it";

    world.Destroy(block);
    RunSeconds(6);
    EXPECT_GT(car->transform().position().z - origin.z, 60.0f) << "through it once the way is clear";
}

// A place kept clear (the street in front of a depot's bay) reaching up to a red light: a car waits
// before the place rather than at the stop line inside it, and goes on through on green.
TEST_F(TrafficTest, ItWaitsForARedLightBeforeAPlaceKeptClear) {
    auto* signal = world.CreateObject("Junction")->AddComponent<engine::TrafficSignal>();
    signal->greenSeconds = 20;
    // The offset lies past the 20 s of green, so the car meets a light that is already changing
    // instead of one it could drive through.
    signal->offset = 21; // amber at once, then red until 28 s
    roads->SetSignal(0, signal, 0);
    const RoadGraph::Lane& l = roads->lanes()[0];
    // The centre is 6 m before the lane's end and the radius is 8 m, so the place starts 14 m
    // before the end and reaches 2 m beyond it. The stop line is therefore inside, and stopping
    // there would fail the check on front.
    const float placeAlong = l.length() - 6.0f, radius = 8.0f;
    SceneObject* place = world.CreateObject("DepotStreet");
    place->transform().setPosition(roads->PointOnLane(0, placeAlong));
    place->AddComponent<engine::KeepClear>()->radius = radius;
    engine::TrafficCar* car = Car(0, 20);
    RunSeconds(12);
    ASSERT_EQ(signal->LightOf(0), SignalLight::red);
    const float front = car->transform().position().z + car->tuning.size.z * 0.5f - l.from.z;
    EXPECT_LT(std::abs(car->speed()), 0.1f);
    EXPECT_LT(front, placeAlong - radius + 0.5f) << "it waits before the place";
    EXPECT_GT(front, placeAlong - radius - 4.0f) << "close up to it";
    RunSeconds(30);
    EXPECT_NE(car->lane, 0) << "through the place and the junction on green";
}

TEST_F(TrafficTest, ItStopsAtARedLightAndGoesOnGreen) {
    auto* signal = world.CreateObject("Junction")->AddComponent<engine::TrafficSignal>();
    signal->greenSeconds = 20;
    signal->offset = 21; // 21 s into the cycle: group 0 turns amber, then red until 28 s
    roads->SetSignal(0, signal, 0);
    engine::TrafficCar* car = Car(0, 20);
    RunSeconds(12);
    // This is a world z, and it is compared with the world z of the lane's end, so the lane's
    // start is not subtracted.
    const float front = car->transform().position().z + car->tuning.size.z * 0.5f;
    EXPECT_EQ(signal->LightOf(0), SignalLight::red);
    EXPECT_LT(std::abs(car->speed()), 0.1f);
    EXPECT_LT(front, roads->lanes()[0].to.z);
    EXPECT_GT(front, roads->lanes()[0].to.z - 3.0f) << "at the stop line";
    RunSeconds(20);
    // A car's lane index changes once it moves on to the next lane, so leaving 0 shows that it
    // crossed.
    EXPECT_NE(car->lane, 0) << "through the junction after the light changed";
}

TEST_F(TrafficTest, AHardKnockThrowsItOffItsLane) {
    engine::TrafficCar* car = Car(0, 40);
    RunSeconds(2);
    SceneObject* ram = world.CreateObject("Ram");
    // The ram starts 6 m to the side, and at 15 m/s its centre would cover that in 0.4 s, well
    // inside the 1 s run below.
    ram->transform().setPosition(car->transform().position() + glm::vec3(-6, 0, 0));
    // The long side lies along the lane, so the ram still hits although the car drives on while it
    // approaches.
    ram->AddComponent<engine::BoxCollider>()->size = {2, 2, 5};
    auto* rb = ram->AddComponent<engine::Rigidbody>();
    rb->mass = 9000;
    // Without gravity the ram keeps its height on the way to the car.
    rb->useGravity = false;
    rb->setVelocity({15, 0, 0});
    RunSeconds(1);
    EXPECT_TRUE(car->knocked());
    EXPECT_GT(car->laneOffset(), 3.0f) << "shoved sideways by the heavier truck";
}

TEST_F(TrafficTest, PeopleWalkTheSidewalkAndStopWhenKnockedDownOrMovedAway) {
    const auto& catalog = engine::VehicleCatalog::Current();
    // The three walkers start at the same spot with the same setup, so whatever differs later
    // comes from what is done to each of them.
    auto walker = [&](const char* tag) {
        SceneObject* o = engine::BuildPedestrian(world, *catalog.pedestrian("Male"), tag);
        auto* p = o->GetComponent<engine::Pedestrian>();
        p->roads = roads;
        p->PlaceOnWalkway(0, 10, true);
        return p;
    };
    engine::Pedestrian* a = walker("Pedestrain");
    engine::Pedestrian* b = walker("FemalePedestrain");
    engine::Pedestrian* c = walker("Pedestrain");
    auto* animator = c->sceneObject().AddComponent<engine::TrafficSignal>(); // any component stands in
    c->animator = animator;
    RunSeconds(2);
    EXPECT_TRUE(a->walking);
    EXPECT_NEAR(a->speed, a->tuning.walkSpeed, 1e-4f);
    // The walkway's first corner is at z = 6 and the walker starts 10 m along a side that runs in
    // +Z; two seconds of walking are added to that.
    EXPECT_NEAR(a->transform().position().z, 6 + 10 + 2 * a->tuning.walkSpeed, 0.2f) << "up the first side";
    // The transform sits at mid-height, so half the body height means the feet are on the ground.
    EXPECT_NEAR(a->transform().position().y, a->tuning.height * 0.5f, 0.05f);

    // Each walker is stopped in a different way: a loses its collider, b is moved far off the
    // walkway, and c has its animator switched off.
    a->GetComponent<engine::CapsuleCollider>()->setEnabled(false);
    b->transform().setPosition({50000, 50000, 50000});
    animator->setEnabled(false);
    const glm::vec3 where = a->transform().position(), whereC = c->transform().position();
    RunSeconds(2);
    EXPECT_FALSE(a->walking);
    EXPECT_LT(glm::distance(a->transform().position(), where), 0.05f);
    EXPECT_FALSE(b->walking);
    // Near 50000 neighbouring floats are about 0.004 apart, so this tolerance is only two such
    // steps.
    EXPECT_NEAR(b->transform().position().x, 50000.0f, 0.01f) << "out of the world it stays";
    EXPECT_LT(glm::distance(c->transform().position(), whereC), 0.05f) << "its animator off, it stands";
}

TEST_F(TrafficTest, TheSpawnerFillsTheStreetsAroundItAndFollowsItsCarrier) {
    SceneObject* carrier = world.CreateObject("PlayerTruck");
    carrier->transform().setPosition({0, 0, 50});
    // The spawner is a child of the carrier, so it moves with it and is destroyed with it.
    SceneObject* spawner = world.CreateObject("TrafficSpawner", carrier);
    auto* s = spawner->AddComponent<engine::TrafficSpawner>();
    s->carCount = 8;
    s->pedestrianCount = 10;
    s->radius = 90;
    s->minSpawnDistance = 30;
    RunSeconds(1);
    ASSERT_EQ(s->cars().size(), 8u);
    ASSERT_EQ(s->pedestrians().size(), 10u);
    EXPECT_EQ(world.FindAllWithTag("TrafficCar").size(), 8u);
    // Pedestrians carry one of two tags, so only the sum of both is fixed.
    EXPECT_EQ(world.FindAllWithTag("Pedestrain").size() + world.FindAllWithTag("FemalePedestrain").size(),
              10u);
    for (const auto& car : s->cars())
        EXPECT_LT(glm::distance(car->transform().position(), carrier->transform().position()), 91.0f);

    // The carrier drives off along the road west; the traffic comes along with it.
    for (int i = 0; i < FramesIn(10); ++i) {
        carrier->transform().Translate({100.0f / 300.0f, 0.0f, 0.0f});
        world.Frame(kFrame);
    }
    // Time for the traffic to catch up with the carrier's last position before distances are
    // checked.
    RunSeconds(2);
    for (const auto& car : s->cars())
        EXPECT_LT(glm::distance(car->transform().position(), carrier->transform().position()), 105.0f);

    world.Destroy(carrier);
    // Destruction is given a few frames to go through before the tags are searched.
    RunSeconds(0.1f);
    EXPECT_TRUE(world.FindAllWithTag("TrafficCar").empty()) << "the spawner takes its traffic with it";
}

// Held up by a car standing across its way it gives way for five seconds or so, then goes on; held up
// by the car ahead in its own queue it waits, and the spawner may take it away once out of sight.
TEST_F(TrafficTest, ACarHeldUpAcrossItsWayGoesOnAfterFiveSecondsButAQueueWaits) {
    engine::TrafficCar* across = Car(0, 40);
    across->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    across->GetComponent<engine::Rigidbody>()->isKinematic = true; // stalled across the lane
    engine::TrafficCar* waiting = Car(0, 20);
    // A value of -1 means not seen yet. Both are times in the loop below, so their difference is
    // how long the car gave way.
    float stood = -1, went = -1;
    for (float t = 0; t < 20 && went < 0; t += kFrame) {
        world.Frame(kFrame);
        if (stood < 0 && waiting->blocked() && std::abs(waiting->speed()) < 0.5f) stood = t;
        if (waiting->goingOn()) went = t;
    }
    ASSERT_GE(stood, 0.0f) << "it stopped for the car across its way";
    ASSERT_GE(went, 0.0f) << "it never went on";
    EXPECT_GT(went - stood, 4.9f) << "it gave way first";
    EXPECT_LT(went - stood, 7.0f);
    // Both cars must be gone before the second half, which uses the same stretch of lane.
    world.Destroy(&across->sceneObject());
    world.Destroy(&waiting->sceneObject());
    RunSeconds(0.1f);

    // This car faces along the lane and is held by the obstacle in front of it, so the one behind
    // is in a queue and not facing a car across its way.
    engine::TrafficCar* ahead = Car(0, 40);
    Obstacle(roads->PointOnLane(0, 52));
    engine::TrafficCar* behind = Car(0, 20);
    RunSeconds(10);
    EXPECT_TRUE(behind->blocked());
    EXPECT_FALSE(behind->goingOn()) << "a queue is never pushed through";
    // Over 5 s of standing still is past the point at which the first half's car went on.
    EXPECT_GT(behind->stuckSeconds(), 5.0f);
    EXPECT_LT(glm::distance(ahead->transform().position(), behind->transform().position()), 20.0f);
}

// The player's car standing across its way: it waits as long as for a car, then backs off a few metres
// to leave room, and never pushes through.
TEST_F(TrafficTest, ACarHeldUpByThePlayerAcrossItsWayBacksOffAfterFiveSeconds) {
    // The player is a vehicle-layer box with a kinematic body and no TrafficCar. It is 3 by 3 m in
    // plan, so the turn below changes its heading but not the space it fills.
    SceneObject* player = Obstacle(roads->PointOnLane(0, 40));
    player->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    player->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::TrafficCar* waiting = Car(0, 20);
    float stood = -1, backed = -1, nearest = 1e9f;
    for (float t = 0; t < 20 && backed < 0; t += kFrame) {
        world.Frame(kFrame);
        if (stood < 0 && waiting->blocked() && std::abs(waiting->speed()) < 0.5f) stood = t;
        if (waiting->backingOff()) backed = t;
    }
    ASSERT_GE(stood, 0.0f) << "it stopped for the player";
    ASSERT_GE(backed, 0.0f) << "it never backed off";
    EXPECT_GT(backed - stood, 4.9f);
    EXPECT_LT(backed - stood, 7.0f);
    const float before = waiting->transform().position().z;
    // The lane heads towards +Z, so backing off lowers z. The closest approach is tracked on every
    // frame, because a brief lunge forward would not show in the final position.
    for (int i = 0; i < 60; ++i) {
        world.Frame(kFrame);
        nearest = std::min(nearest, player->transform().position().z - waiting->transform().position().z);
    }
    EXPECT_LT(waiting->transform().position().z, before - 2.0f) << "it made room";
    EXPECT_FALSE(waiting->goingOn()) << "the player is not driven through";
    EXPECT_GT(nearest, waiting->tuning.size.z * 0.5f + 1.0f);
}
