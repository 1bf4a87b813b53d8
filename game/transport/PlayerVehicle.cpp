/*
 * Keeps a roster of active player vehicles per world and works out from it which one the player
 * controls. Vehicles join and leave the roster as they are activated and deactivated, and its
 * order, oldest first, decides which is newest. The active state of the helicopter camera object
 * is the one switch between ground and air: ShowHelicopterView sets it, and the other functions
 * read it back. PlayerViewDirector applies the outcome on each update to the cameras, the
 * mini-map, the vehicles' input and the helicopter sound.
 */
#include "game/transport/PlayerVehicle.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/vehicle_camera.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

void PlayerVehicle::OnActivated() { transport::PlayerVehiclesOf(world()).Add(*this); }

void PlayerVehicle::OnDeactivated() { transport::PlayerVehiclesOf(world()).Remove(*this); }

namespace transport {

void PlayerVehicles::Add(PlayerVehicle& vehicle) {
    // Removing first keeps a vehicle from being listed twice and moves one that is activated again
    // to the end, where newest looks first.
    Remove(vehicle);
    live_.emplace_back(&vehicle);
}

void PlayerVehicles::Remove(PlayerVehicle& vehicle) {
    // Empty references are swept out along with the vehicle asked for.
    std::erase_if(live_, [&](const engine::Ref<PlayerVehicle>& v) { return !v || v.get() == &vehicle; });
}

void PlayerVehicles::ComponentGoingAway(engine::Component& component) {
    if (auto* vehicle = dynamic_cast<PlayerVehicle*>(&component)) Remove(*vehicle);
}

PlayerVehicles& PlayerVehiclesOf(engine::World& world) {
    // The roster is created on first use, so callers need no set-up step.
    if (auto* roster = world.system<PlayerVehicles>()) return *roster;
    return world.AddSystem<PlayerVehicles>();
}

namespace {

engine::SceneObject* newest(engine::World& world, bool flying) {
    const auto& live = PlayerVehiclesOf(world).live();
    // Searches from the back, so the vehicle activated last wins; one that is destroyed but still
    // listed is passed over.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (*it && (*it)->flying == flying && !(*it)->sceneObject().isDestroyed())
            return &(*it)->sceneObject();
    return nullptr;
}

engine::VehicleCamera* cameraOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? object->GetComponent<engine::VehicleCamera>() : nullptr;
}

void follow(const engine::Ref<engine::SceneObject>& cameraObject, engine::SceneObject* vehicle) {
    engine::VehicleCamera* camera = cameraOf(cameraObject);
    // SetTarget is called only on a change, though this runs on every update. A null vehicle is
    // passed on too, when the camera still has a target.
    if (camera && camera->target.get() != vehicle) camera->SetTarget(vehicle);
}

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

engine::SceneObject* NewestGroundVehicle(engine::World& world) { return newest(world, false); }

engine::SceneObject* MissionHelicopter(NGame_Controller& controller) {
    if (controller.NMission_Controller && controller.NMission_Controller->tempHeli) {
        engine::SceneObject* own = controller.NMission_Controller->tempHeli.get();
        auto* drone = own->GetComponent<engine::DroneController>();
        // The mission's own helicopter counts only while its DroneController is enabled; otherwise
        // the newest flying vehicle on the roster is taken.
        if (drone && drone->enabled()) return own;
    }
    return newest(controller.world(), true);
}

bool HelicopterViewShown(const NGame_Controller& controller) {
    return controller.heliCam && controller.heliCam->activeInHierarchy();
}

engine::SceneObject* ControlledVehicle(NGame_Controller& controller) {
    return HelicopterViewShown(controller) ? MissionHelicopter(controller)
                                           : NewestGroundVehicle(controller.world());
}

void ShowHelicopterView(NGame_Controller& controller, bool helicopter) {
    // Exactly one view is meant to be on, so both pairs are set together. This line also changes
    // what ControlledVehicle returns from now on.
    setActive(controller.heliCam, helicopter);
    setActive(controller.heliControls, helicopter);
    setActive(controller.vehicleCam, !helicopter);
    setActive(controller.vehicleControls, !helicopter);
}

void CarryTrafficSpawner(NGame_Controller& controller, engine::SceneObject& vehicle) {
    if (!controller.trafficSpawner) return;
    engine::SceneObject& spawner = *controller.trafficSpawner;
    spawner.transform().setPositionAndRotation(vehicle.transform().position(),
                                               vehicle.transform().rotation());
    // The spawner takes the vehicle's pose first and then becomes its child, so that it travels
    // along; ParkingPoint detaches it again when the mission ends.
    spawner.SetParent(&vehicle);
    spawner.SetActive(true);
}

void ResetPlayerVehicle(NGame_Controller& controller) {
    engine::SceneObject* vehicle = ControlledVehicle(controller);
    if (!vehicle) return;
    if (auto* car = vehicle->GetComponent<engine::VehicleController>()) {
        car->ResetVehicle();
        return;
    }
    // A helicopter has no reset of its own: the same upright, lifted, resting pose.
    engine::Transform& t = vehicle->transform();
    const glm::vec3 forward = t.forward();
    // Keeps only the heading and drops pitch and roll: a forward of (1, 0, 0) gives atan2(1, 0), a
    // quarter turn about the vertical axis.
    const float heading = std::atan2(forward.x, forward.z);
    t.setPositionAndRotation(t.position() + glm::vec3(0.0f, 3.0f, 0.0f),
                             glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
    if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) {
        // Without clearing both velocities the helicopter would carry its old fall or spin into
        // the new pose.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

} // namespace transport

void PlayerViewDirector::OnUpdate() {
    NGame_Controller* controller = NGame_Controller::Instance;
    if (!controller) return;
    const bool flyingView = transport::HelicopterViewShown(*controller);
    engine::SceneObject* ground = transport::NewestGroundVehicle(world());
    engine::SceneObject* helicopter = transport::MissionHelicopter(*controller);
    transport::follow(controller->vehicleCam, ground);
    transport::follow(controller->heliCam, helicopter);
    // This is null when the view shown has no vehicle. The mini-map then keeps its previous
    // player, and all listed vehicles lose player input.
    engine::SceneObject* driven = flyingView ? helicopter : ground;
    // The mini-map's player is whatever the player controls now (a ferry may hold the map's centre).
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    if (driven && map.player() != &driven->transform()) map.SetPlayer(&driven->transform());
    for (const auto& entry : transport::PlayerVehiclesOf(world()).live()) {
        if (!entry) continue;
        engine::SceneObject& vehicle = entry->sceneObject();
        // Input is written to the whole roster on each update, so a vehicle that was driven before
        // gives up control in the same pass that hands it over.
        const auto source =
            &vehicle == driven ? engine::VehicleInputSource::player : engine::VehicleInputSource::none;
        if (auto* car = vehicle.GetComponent<engine::VehicleController>()) car->inputSource = source;
        if (auto* drone = vehicle.GetComponent<engine::DroneController>()) drone->inputSource = source;
    }
    // A helicopter the player has left stands quiet until a mission flies it again.
    if (lastFlown_ && lastFlown_.get() != driven) {
        if (auto* drone = lastFlown_->GetComponent<engine::DroneController>())
            drone->EnableFlyingSound(false);
        lastFlown_ = nullptr;
    }
    // Recorded last, so that the check above compares with the previous update's helicopter.
    if (flyingView) lastFlown_ = helicopter;
}

namespace {
const auto registeredVehicle =
    engine::Reflect<PlayerVehicle>("PlayerVehicle").Field("flying", &PlayerVehicle::flying);
const auto registeredDirector = engine::Reflect<PlayerViewDirector>("PlayerViewDirector");
} // namespace
