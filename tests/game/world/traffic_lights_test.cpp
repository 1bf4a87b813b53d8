// A junction's light cycle, on its own and in the transport scene where the traffic obeys it.
#include "engine/core/log.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_builder.h"
#include "engine/traffic/traffic_car.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "game/scenes/kit/content_checks.h"
#include "game/scenes/kit/junction_lights.h"
#include "game/world/TrafficLightSystem.h"
#include "tests/game/parking/parking_fixture.h"
#include "tests/game/transport/main_scene_fixture.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

// Checks the light cycle on a bare junction first, then in two built scenes where traffic reads
// it. The bare junction has one object per phase, in phase order with only phase 0 shown, and the
// tests step whole frames and ask which object is active. In the scenes, the signal that the lanes
// refer to must agree with junction_lights::LightIn() for the junction's current count. The
// transport scene also sends a car to a red light and waits for it to stop and go on.
struct LightRing : ::testing::Test {
    engine::World world;
    TrafficLightSystem* lights = nullptr;

    void SetUp() override {
        engine::SceneObject* junction = world.CreateObject("Junction");
        lights = junction->AddComponent<TrafficLightSystem>();
        for (int i = 0; i < TrafficLightSystem::kPhases; ++i) {
            engine::SceneObject* phase = world.CreateObject("Phase" + std::to_string(i), junction);
            phase->SetActive(i == 0);
            lights->trafficLights.emplace_back(phase);
        }
    }
    // Steps whole frames of kFrame, so times are checked a little before or after a change and not
    // at the exact moment.
    void Seconds(double s) {
        for (int i = 0, n = FramesIn(s); i < n; ++i)
            world.Frame(kFrame);
    }
    // The one phase object shown, or -1 when none or several are.
    int Shown() const {
        int shown = -1;
        for (int i = 0; i < TrafficLightSystem::kPhases; ++i)
            if (lights->trafficLights[std::size_t(i)]->activeSelf()) {
                // A second active phase makes the answer -1, so a ring that forgets to switch the
                // old phase off fails the same checks as a dark one.
                if (shown >= 0) return -1;
                shown = i;
            }
        return shown;
    }
};

TEST_F(LightRing, StepsThroughLongAndShortPhasesAndWraps) {
    // Even phases last 10 s and odd ones 2 s, so a cycle is 4 * 12 = 48 s.
    const double lengths[] = {10, 2, 10, 2, 10, 2, 10, 2};
    // This 0.1 s offset stays for the whole test, so each phase is checked 0.1 s after it starts
    // and 0.1 s before it ends. Phase 0 is checked at 0.1 and 9.9 s, and phase 1 at 10.1 s.
    Seconds(0.1);
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int phase = 0; phase < 8; ++phase) {
            EXPECT_EQ(Shown(), phase) << "cycle " << cycle;
            EXPECT_EQ(lights->count, phase);
            Seconds(lengths[phase] - 0.2);
            EXPECT_EQ(Shown(), phase) << "still, just before its end";
            Seconds(0.2);
        }
    EXPECT_EQ(Shown(), 0) << "48 s a cycle";
}

TEST_F(LightRing, PausedGameHoldsTheLightsAndReactivationResumesWhereItStopped) {
    Seconds(11); // into phase 1
    // 30 s at this scale add only 0.03 s of game time, and phase 1 still has about 1 s to go.
    world.time().timeScale = 0.001f;
    Seconds(30);
    EXPECT_EQ(Shown(), 1);
    world.time().timeScale = 1.0f;
    Seconds(2); // phase 2, 1 s in
    ASSERT_EQ(Shown(), 2);
    lights->sceneObject().SetActive(false);
    Seconds(60);
    EXPECT_EQ(lights->count, 2) << "a hidden junction does not cycle";
    lights->sceneObject().SetActive(true);
    // The second already spent in phase 2 is not credited: the phase starts again with its full 10
    // s, so it still shows after 9.9 s and has gone after 10.1 s.
    Seconds(9.9);
    EXPECT_EQ(Shown(), 2) << "a full long phase after coming back";
    Seconds(0.2);
    EXPECT_EQ(Shown(), 3);
    Seconds(2);
    EXPECT_EQ(Shown(), 4) << "and the short one after it is short";
}

TEST_F(LightRing, TooFewPhaseObjectsAreReportedAndNothingCycles) {
    engine::LogCapture log;
    // The list is changed before the first frame. Cutting it to six loses phases 6 and 7, and the
    // null makes 2 a gap as well, so an absent entry and an empty one are reported alike.
    lights->trafficLights.resize(6);
    lights->trafficLights[2] = nullptr;
    Seconds(30);
    EXPECT_TRUE(log.contains(engine::LogLevel::error,
                             "TrafficLightSystem on Junction: no phase object 2, 6, 7 (it needs 8)"));
    EXPECT_EQ(lights->count, 0);
}

// The content check, before the scene runs: a full ring passes, a short one is named with its gaps.
TEST_F(LightRing, ARingShortOfLampsFailsTheContentCheck) {
    engine::LogCapture log;
    EXPECT_TRUE(content_checks::CheckLightSystems(world));
    EXPECT_TRUE(content_checks::LightSystemProblems(world).empty());

    TrafficLightSystem* other = world.CreateObject("Crossing")->AddComponent<TrafficLightSystem>();
    // Copied while the ring is still whole, so Crossing passes and the report must name Junction
    // alone.
    other->trafficLights = lights->trafficLights;
    lights->trafficLights.resize(7);
    lights->trafficLights[3] = nullptr;
    EXPECT_FALSE(content_checks::CheckLightSystems(world));
    EXPECT_EQ(content_checks::LightSystemProblems(world),
              std::vector<std::string>{"TrafficLightSystem on Junction: no phase object 3, 7 (it needs 8)"});
    EXPECT_TRUE(
        log.contains(engine::LogLevel::error, "TrafficLightSystem on Junction: no phase object 3, 7"));
}

// The transport scene: every junction's lamps and the signal its traffic reads agree, and a car
// facing red waits at the line until its turn.
struct SceneLights : MainSceneTest {};

TEST_F(SceneLights, TrafficStopsAtTheRedTheLampsShowAndGoesOnGreen) {
    Load(0);
    StartPlaying();
    std::vector<TrafficLightSystem*> systems;
    world.ForEachObject([&](engine::SceneObject& o) {
        if (auto* s = o.GetComponent<TrafficLightSystem>()) systems.push_back(s);
    });
    ASSERT_EQ(systems.size(), 9u) << "the inner junctions of the grid";
    for (TrafficLightSystem* s : systems)
        EXPECT_EQ(s->MissingPhases(), "");

    engine::RoadGraph* roads = world.FindFirst<engine::RoadGraph>();
    ASSERT_NE(roads, nullptr);
    int lane = -1;
    // Takes the first lane that fits; lane stays at -1 if there is none.
    for (std::size_t i = 0; i < roads->lanes().size() && lane < 0; ++i) {
        const auto& l = roads->lanes()[i];
        // The test below counts the phases until 2 * signalGroup comes round. With count 1, group
        // 3 gives (6 - 1 + 8) % 8 = 5 and is taken, while group 2 gives 3 and is not. Adding 8
        // keeps the left side from going negative, where % would give a negative remainder.
        auto* ring = l.signal ? l.signal->GetComponent<TrafficLightSystem>() : nullptr;
        // Red for at least two more phases, time enough to drive up to the line.
        if (ring && (2 * l.signalGroup - ring->count + 8) % 8 >= 4 && l.length() > 60.0f) lane = int(i);
    }
    ASSERT_GE(lane, 0);
    const auto& l = roads->lanes()[std::size_t(lane)];
    auto* junction = l.signal->GetComponent<TrafficLightSystem>();
    ASSERT_NE(junction, nullptr) << "the signal sits on the light system's junction";

    engine::SceneObject* o =
        engine::BuildTrafficCar(world, *engine::VehicleCatalog::Current().trafficCar("Sedan"), "TestCar");
    auto* car = o->GetComponent<engine::TrafficCar>();
    car->roads = roads;
    // 45 units short of the lane's end. The lane is longer than 60, so the car starts at least 15
    // units in.
    car->PlaceOnLane(lane, l.length() - 45.0f);
    // Distance from the car's front to the lane's end, measured along the lane: positive before
    // the line, negative past it. A car 4 long with its centre 5 short of the line is 5 - 2 = 3
    // away.
    const auto toLine = [&] {
        return glm::dot(l.to - car->transform().position(), l.direction()) - car->tuning.size.z * 0.5f;
    };
    bool stopped = false;
    for (int frame = 0; frame < FramesIn(60) && !stopped; ++frame) {
        // Phase and light are read before the frame, because the frame may change them. The checks
        // after it use the light that showed when the frame began.
        const int phase = junction->count;
        const engine::SignalLight shown = junction_lights::LightIn(phase, l.signalGroup);
        ASSERT_EQ(l.signal->LightOf(l.signalGroup), shown) << "the traffic reads the lamps' phase";
        ASSERT_TRUE(junction->trafficLights[std::size_t(phase)]->activeSelf());
        world.Frame(kFrame);
        // Standing still is not enough: the light must be red and the front within 3 units of the
        // line, so a car that stalls farther back does not count.
        if (shown == engine::SignalLight::red && std::abs(car->speed()) < 0.05f && toLine() < 3.0f)
            stopped = true;
        if (shown == engine::SignalLight::red) {
            ASSERT_GT(toLine(), -0.5f) << "never over the line on red";
        }
    }
    ASSERT_TRUE(stopped) << "waiting at the line";
    // Ends as soon as the front is 3 units past the line, or after 40 s if the car never gets
    // there.
    for (int frame = 0; frame < FramesIn(40) && toLine() > -3.0f; ++frame)
        world.Frame(kFrame);
    EXPECT_LT(toLine(), -3.0f) << "through the junction once its green came";
}

// The city parking district's junctions have their lamps too, and its traffic reads them.
struct DistrictLights : ParkingSceneTest {};

TEST_F(DistrictLights, EveryJunctionHasItsPhasesAndItsSignalFollowsThem) {
    play(ParkingMode::city, 0, 0);
    int junctions = 0;
    world.ForEachObject([&](engine::SceneObject& o) {
        auto* ring = o.GetComponent<TrafficLightSystem>();
        if (!ring) return;
        ++junctions;
        EXPECT_EQ(ring->MissingPhases(), "");
        auto* signal = o.GetComponent<engine::TrafficSignal>();
        // Inside the lambda, a failed ASSERT leaves only this call: the junction's signal is not
        // read through a null pointer, and the loop goes on to the next object.
        ASSERT_NE(signal, nullptr);
        for (int approach = 0; approach < 4; ++approach)
            EXPECT_EQ(signal->LightOf(approach), junction_lights::LightIn(ring->count, approach));
    });
    EXPECT_EQ(junctions, 9);
    auto* roads = world.FindFirst<engine::RoadGraph>();
    ASSERT_NE(roads, nullptr);
    int controlled = 0;
    for (const auto& lane : roads->lanes())
        controlled += lane.signal ? 1 : 0;
    // Nine junctions with four approaches each make 36 lanes with a signal; the other lanes have
    // none and add 0.
    EXPECT_EQ(controlled, 9 * 4) << "every lane into an inner junction";
}

} // namespace
