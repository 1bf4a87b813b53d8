// The street in front of the depot bay a mission's rig pulls out of is kept clear: with both of its
// lanes held up a little beyond the bay, the traffic queues up to the bay's way out and waits there,
// never across it.
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_spawner.h"
#include "game/scenes/main_scene/world_layout.h"
#include "tests/game/transport/main_scene_fixture.h"

#include <cmath>

namespace {

TEST_F(MainSceneTest, TrafficQueuesUpToADepotBaysWayOutButNotAcrossIt) {
    constexpr int kFromBay1 = 27; // a mission whose rig starts in the depot's second bay
    constexpr float kBayZ = -160.0f;
    const float street = main_world::RoadLine(0);
    Load(kFromBay1);
    Controller().trafficSpawner->GetComponent<engine::TrafficSpawner>()->carCount = 30;
    StartPlaying();
    // Something broken down in each lane, 22 m on from the bay either way.
    for (const glm::vec3 at :
         {glm::vec3(street + 3.0f, 1.0f, kBayZ + 22.0f), glm::vec3(street - 3.0f, 1.0f, kBayZ - 22.0f)}) {
        engine::SceneObject* o = world.CreateObject("BrokenDown");
        o->transform().setPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = {2.0f, 2.0f, 4.0f};
        box->layer = engine::kLayerVehicle;
    }
    int across = 0, queued = 0;
    for (int f = 0; f < 40 * 30; ++f) { // before the spawner takes away cars stuck in the queue
        world.Frame(kFrame);
        if (f % 15 != 0) continue;
        for (engine::SceneObject* o : world.FindAllWithTag("TrafficCar")) {
            const glm::vec3 p = o->transform().position();
            const auto* car = o->GetComponent<engine::TrafficCar>();
            const bool waiting =
                !car->knocked() && std::abs(car->speed()) < 0.5f && car->targetSpeed() < 0.5f;
            if (!waiting || std::abs(p.x - street) > main_world::kRoadWidth * 0.5f) continue;
            if (std::abs(p.z - kBayZ) < 8.0f)
                ++across;
            else if (std::abs(p.z - kBayZ) < 30.0f)
                ++queued;
        }
    }
    EXPECT_EQ(across, 0) << "times a traffic car was seen waiting across the bay's way out";
    EXPECT_GT(queued, 0) << "the traffic did queue up to it";
}

} // namespace
