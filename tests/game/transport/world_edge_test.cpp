// The world is closed at its edges: walls nobody sees keep the helicopter and the vehicles over the
// land and the sea, and the completion camera circles inside them.
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/main_scene/world_layout.h"
#include "game/transport/MissionComplete_Cinimatic.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

struct Edge {
    const char* name;
    glm::vec3 outwards;
    float wall; // how far out along `outwards` the wall stands
};
constexpr Edge kWest{"west", {-1, 0, 0}, main_world::kLandEdge};
constexpr Edge kEast{"east, at sea", {1, 0, 0}, main_world::kSeaEdge};
constexpr Edge kNorth{"north", {0, 0, 1}, main_world::kLandEdge};
constexpr Edge kSouth{"south", {0, 0, -1}, main_world::kLandEdge};

class WorldEdge : public MainSceneTest {
  protected:
    // Puts `vehicle` `inside` metres short of the edge at `height`, still, facing out over it.
    static void FacingTheEdge(engine::SceneObject& vehicle, const Edge& edge, float inside, float height) {
        const glm::vec3 at = edge.outwards * (edge.wall - inside) + glm::vec3(0.0f, height, 0.0f);
        vehicle.transform().setPositionAndRotation(
            at, glm::angleAxis(std::atan2(edge.outwards.x, edge.outwards.z), glm::vec3(0, 1, 0)));
        auto* body = vehicle.GetComponent<engine::Rigidbody>();
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    static float Out(const engine::SceneObject& vehicle, const Edge& edge) {
        return glm::dot(vehicle.transform().position(), edge.outwards);
    }
};

TEST_F(WorldEdge, TheHelicopterFlownFlatOutAtAnEdgeStopsAtItsWall) {
    Load(2); // a helicopter flight
    StartPlaying();
    engine::SceneObject* heli = transport::MissionHelicopter(Controller());
    ASSERT_NE(heli, nullptr);
    auto* drone = heli->GetComponent<engine::DroneController>();
    drone->inputSource = engine::VehicleInputSource::autopilot;
    for (const Edge& edge : {kWest, kEast, kNorth, kSouth}) {
        FacingTheEdge(*heli, edge, 80.0f, 40.0f);
        drone->SetDrive(1.0f);
        Seconds(8); // flat out well before the wall
        EXPECT_LT(Out(*heli, edge), edge.wall) << edge.name;
        EXPECT_GT(Out(*heli, edge), edge.wall - 10.0f) << edge.name << ": it flew all the way to the wall";
        drone->SetDrive(0.0f);
    }
}

// Off the city's ground into the fields round it: the car keeps rolling on them and meets the wall.
TEST_F(WorldEdge, ACarDrivenOffTheCityIntoTheFieldsStopsAtTheWall) {
    Load(6); // a car mission
    StartPlaying();
    engine::SceneObject* car = transport::NewestGroundVehicle(world);
    ASSERT_NE(car, nullptr);
    auto* controller = car->GetComponent<engine::VehicleController>();
    for (const Edge& edge : {kWest, kNorth, kSouth}) {
        FacingTheEdge(*car, edge, edge.wall - main_world::kGroundMax + 15.0f, 0.6f);
        for (int f = 0; f < FramesIn(14); ++f) {
            controller->inputSource = engine::VehicleInputSource::autopilot;
            controller->SetAutopilotInput(1.0f, 0.0f, false);
            world.Frame(kFrame);
        }
        EXPECT_GT(car->transform().position().y, -1.0f) << edge.name << ": it fell off the world";
        EXPECT_LT(Out(*car, edge), edge.wall) << edge.name;
        EXPECT_GT(Out(*car, edge), edge.wall - 10.0f) << edge.name << ": it drove all the way to the wall";
    }
}

// Each car mission ends with the camera circling the last bay; the whole circle is inside the walls.
TEST_F(WorldEdge, TheCompletionCircleOfEveryCarMissionStaysInsideTheWalls) {
    Load(6);
    StartPlaying();
    engine::SceneObject* rig = Controller().mssionCompleteCinimatic.get();
    ASSERT_NE(rig, nullptr);
    auto* cinematic = rig->GetComponent<MissionComplete_Cinimatic>();
    for (std::size_t i = 0; i < Controller().missions.size(); ++i) {
        NMission_Controller& m = Mission(int(i));
        if (m.cars.empty() || m.CarParking_Points.size() < m.cars.size()) continue;
        engine::SceneObject* lastBay = m.CarParking_Points[m.cars.size() - 1].get();
        cinematic->target = lastBay;
        rig->SetActive(false);
        rig->SetActive(true);
        Frames(1);
        const glm::vec3 centre = lastBay->transform().position();
        const glm::vec3 camera = cinematic->cam->transform().position();
        const float radius = glm::length(glm::vec2(camera.x - centre.x, camera.z - centre.z));
        ASSERT_GT(radius, 5.0f) << "mission " << i << ": the camera circles the bay";
        for (const Edge& edge : {kWest, kEast, kNorth, kSouth})
            EXPECT_LT(glm::dot(centre, edge.outwards) + radius, edge.wall)
                << "mission " << i << " circles out past the " << edge.name << " wall";
    }
}

} // namespace
