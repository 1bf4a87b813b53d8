/*
 * Turns the trigger contacts of a car into a timed parking. Entering starts a named routine and a
 * progress fill that run side by side; leaving stops the routine, so the car is not counted. When
 * the wait runs out, the routine counts the car, has the mission spawn a fake one here and move
 * on, and destroys the real one. The count is then held against the mission's cars to give the
 * completion cinematic its target.
 */
#include "game/transport/CarParking_Point.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/state/Game_Manager.h"
#include "game/transport/MissionComplete_Cinimatic.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"

namespace {
// The wait and the fill are timed separately, so these two must stay equal or the bar is full
// before or after the car counts.
constexpr double kParkingSeconds = 3.0;
constexpr float kFillSeconds = 3.0f;
} // namespace

void CarParking_Point::OnActivated() {
    NGame_Controller* controller = NGame_Controller::Instance;
    const int number = Game_Manager::Instance()->missionNumber;
    // The number is checked for being negative before the cast, which would turn -1 into a huge
    // index.
    if (!controller || number < 0 || std::size_t(number) >= controller->missions.size()) return;
    if (const auto& mission = controller->missions[std::size_t(number)])
        NMission_Controller = mission->GetComponent<::NMission_Controller>();
}

void CarParking_Point::OnUpdate() {
    if (isParking && parkingProgress) parkingProgress->fillAmount += world().time().deltaTime / kFillSeconds;
}

void CarParking_Point::showProgress(bool shown) {
    if (parkingProgress) parkingProgress->sceneObject().SetActive(shown);
}

void CarParking_Point::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Car")) return;
    if (parkingProgress) parkingProgress->fillAmount = 0.0f;
    showProgress(true);
    isParking = true;
    // The tagged collider may sit on a part of the car, so the object to destroy later is looked
    // up through the parents. Without a vehicle controller there, tempCar is empty and nothing is
    // destroyed.
    auto* vehicle = other.sceneObject().GetComponentInParent<engine::VehicleController>();
    tempCar = vehicle ? &vehicle->sceneObject() : nullptr;
    // One timer per bay: a car entering with a second collider restarts it rather than adding another.
    StopRoutine("ParkingTime");
    StartRoutine("ParkingTime", ParkingTime());
}

void CarParking_Point::OnTriggerExit(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Car")) return;
    showProgress(false);
    isParking = false;
    StopRoutine("ParkingTime");
}

engine::Routine CarParking_Point::ParkingTime() {
    co_await engine::WaitSeconds{kParkingSeconds};
    ++count;
    NGame_Controller* controller = NGame_Controller::Instance;
    // Taken off its parent before the car is destroyed, since a child would go with it.
    if (controller && controller->trafficSpawner) controller->trafficSpawner->SetParent(nullptr);
    if (NMission_Controller) NMission_Controller->SpawnFakeCar(&sceneObject());
    isParking = false;
    showProgress(false);
    // The mission may switch this bay off (the last car); the routine still runs to its end.
    engine::Ref<::NMission_Controller> mission = NMission_Controller;
    if (mission) mission->ActivateNewParkingPoint();
    if (tempCar) world().Destroy(tempCar.get());
    // The count already includes this car: with four cars the comparison holds at the fourth
    // parking.
    if (mission && std::size_t(count) == mission->cars.size() && MissionComplete_Cinimatic::Instance)
        MissionComplete_Cinimatic::Instance->target = &sceneObject();
}

namespace {
const auto registered = engine::Reflect<CarParking_Point>("CarParking_Point")
                            .Field("tempCar", &CarParking_Point::tempCar)
                            .Field("NMission_Controller", &CarParking_Point::NMission_Controller)
                            .Field("count", &CarParking_Point::count)
                            .Field("parkingProgress", &CarParking_Point::parkingProgress)
                            .Field("isParking", &CarParking_Point::isParking);
} // namespace
