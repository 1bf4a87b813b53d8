/*
 * Times how long a car stays in the bay and reports a parked car to Parking_GameManager. inside_
 * decides when timing starts and stops: the first collider in starts the ParkingTime routine, and
 * the last one out cancels it. The routine's wait alone decides that the car is parked; OnUpdate
 * fills the image beside it, and isParking tells OnUpdate and BayRing that timing is running.
 */
#include "game/parking/CarParking_Point_2.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/parking/Parking_GameManager.h"

#include <algorithm>

namespace {
// Sets both the wait and the fill rate, so the image is full about when the wait ends: a frame of
// 0.03 s adds 0.03 / 3 = 0.01.
constexpr float kParkingSeconds = 3.0f;
constexpr const char* kCarTag = "Car";
} // namespace

void CarParking_Point_2::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag(kCarTag)) return;
    forgetGoneColliders();
    // Read after gone colliders are dropped and before the new one is added; a stale entry would
    // make the bay look occupied, and the arriving car would never be timed.
    const bool carWasOutside = inside_.empty();
    inside_.emplace_back(&other);
    if (!carWasOutside) return;
    if (parkingProgress) parkingProgress->fillAmount = 0.0f;
    showProgress(true);
    isParking = true;
    StartRoutine("ParkingTime", ParkingTime());
}

void CarParking_Point_2::OnTriggerExit(engine::Collider& other) {
    if (!other.sceneObject().CompareTag(kCarTag)) return;
    std::erase_if(inside_, [&](const engine::Ref<engine::Collider>& c) { return c.get() == &other; });
    forgetGoneColliders();
    // With two colliders inside, the first exit leaves one entry and the timing goes on; only the
    // second gets past this line.
    if (!inside_.empty()) return;
    showProgress(false);
    isParking = false;
    // Without this, a car that left after 2 seconds would still be counted as parked at 3.
    StopRoutine("ParkingTime");
}

void CarParking_Point_2::OnUpdate() {
    if (isParking && parkingProgress)
        parkingProgress->fillAmount += world().time().deltaTime / kParkingSeconds;
}

engine::Routine CarParking_Point_2::ParkingTime() {
    co_await engine::WaitSeconds{kParkingSeconds};
    ++count;
    // inside_ keeps its entries here, so a car that stays in the bay is not timed a second time;
    // the list has to become empty first.
    isParking = false;
    showProgress(false);
    if (Parking_GameManager* manager = Parking_GameManager::Instance) {
        manager->cienmaticCamMethod();
        manager->PlayEndParticles();
    }
}

void CarParking_Point_2::showProgress(bool shown) {
    if (parkingProgress) parkingProgress->sceneObject().SetActive(shown);
}

// A collider destroyed or switched off inside the volume leaves without an exit.
void CarParking_Point_2::forgetGoneColliders() {
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& c) { return !c || !c->isLive(); });
}

namespace {
const auto registered = engine::Reflect<CarParking_Point_2>("CarParking_Point_2")
                            .Field("count", &CarParking_Point_2::count)
                            .Field("parkingProgress", &CarParking_Point_2::parkingProgress)
                            .Field("isParking", &CarParking_Point_2::isParking);
} // namespace
