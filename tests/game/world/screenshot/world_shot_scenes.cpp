// "MainScene" with cameras placed for the living world's pictures (switched on by the scripts): one
// over a junction, one over the limousine guests' drop-off. For the guests' mission a limousine
// already stands parked at the bays.
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/state/Game_Manager.h"

namespace {

// Wraps the catalog's MainScene builder so that the scene is built as usual and then given extra
// cameras. This happens once, in the initialiser at the end, before main() runs. The cameras start
// switched off and are found by name, and a camera whose junction, mission or pickup is not there
// is left out. Mission numbers count from 0.
constexpr int kGuestsMission = 11;
constexpr int kRiderMission = 19;

// Placed before it is aimed, since the direction depends on where it stands. It starts inactive,
// so the scene keeps its own view until a script activates this camera by name.
void shotCamera(engine::World& world, const char* name, glm::vec3 at, glm::vec3 target) {
    engine::SceneObject* o = world.CreateObject(name);
    o->transform().setPosition(at);
    o->transform().LookAt(target);
    o->AddComponent<engine::Camera>()->farClipPlane = 900.0f;
    o->setTag("MainCamera");
    o->SetActive(false);
}

// Beside where the mission's first motorbike stands.
void riderCamera(engine::World& world, const mission_content::Mission& m) {
    if (m.carSpawnPositions.empty()) return;
    const mission_content::Place& spawn = m.carSpawnPositions.front();
    const glm::quat heading = glm::angleAxis(glm::radians(spawn.heading), glm::vec3(0, 1, 0));
    // The offset turns with the bike, so the view is the same whatever its heading: at 90 degrees
    // (3.2, 1.4, 1.2) becomes (1.2, 1.4, -3.2). The target's offset is purely vertical and needs
    // no turning.
    shotCamera(world, "RiderCam", spawn.position + heading * glm::vec3(3.2f, 1.4f, 1.2f),
               spawn.position + glm::vec3(0.0f, 0.9f, 0.0f));
}

void addShots(engine::World& world) {
    if (engine::SceneObject* junction = world.FindAnyByName("JunctionJ11")) {
        const glm::vec3 j = junction->transform().position();
        shotCamera(world, "JunctionCam", j + glm::vec3(16.0f, 7.0f, -13.0f), j + glm::vec3(0.0f, 2.5f, 0.0f));
    }
    const auto& all = mission_content::Current().missions;
    if (all.size() > kRiderMission) riderCamera(world, all[kRiderMission]);
    // Pickup names count from 1 and missions from 0, so mission 11 looks for LimoPickup12.
    const std::string pickup = "LimoPickup" + std::to_string(kGuestsMission + 1);
    engine::SceneObject* guests = world.FindAnyByName(pickup);
    const auto& missions = mission_content::Current().missions;
    if (!guests || missions.size() <= kGuestsMission) return;
    const glm::vec3 p = guests->transform().position();
    shotCamera(world, "GuestsCam", p + glm::vec3(-9.0f, 5.0f, -9.0f), p + glm::vec3(0.0f, 0.8f, 3.0f));
    // The mission number is read while the scene is being built, so it has to be set before the
    // scene is loaded. Other missions get the camera but no parked car.
    if (Game_Manager::Instance()->missionNumber != kGuestsMission) return;
    const mission_content::Place& bay = missions[kGuestsMission].CarParking_Points.front();
    world.Instantiate("Parked/ParkedLimousine1", bay.position,
                      glm::angleAxis(glm::radians(bay.heading), glm::vec3(0, 1, 0)));
}

// The constant exists for its initialiser's side effect. MainScene must already be in the catalog
// when it runs, or an error is logged and nothing is wrapped.
const bool registered = [] {
    const engine::SceneBuilder* main = engine::SceneCatalog::Find("MainScene");
    if (!main) {
        engine::Log::Error("world shots: there is no MainScene to add the cameras to");
        return false;
    }
    // The builder is copied into the lambda, because registering under the same name replaces the
    // entry. Looking it up again inside would find this wrapper and never end.
    engine::SceneCatalog::Register("MainScene", [build = *main](engine::World& world) {
        build(world);
        // Runs after the build because it looks for finished objects by name.
        addShots(world);
    });
    return true;
}();

} // namespace
