/*
 * Sets up one mission's vehicles and takes them away again. ActivateMission spawns the trailer,
 * and SpwanTrailer then follows isCarTransportMission: either the first car to be parked, with the
 * marker on its bay, or a loaded trailer with its drop-off point. In a parking mission
 * ActivateNewParkingPoint supplies the following cars one by one and, after the last bay, hands
 * over to Game_Handler. trailers and parkedCars record what has to be destroyed later.
 */
#include "game/transport/Mission_Handler.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/state/Game_Manager.h"
#include "game/transport/CarParking_Point.h"
#include "game/transport/Game_Handler.h"

namespace {
void setActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}
// False both for an index past the end and for an empty slot, so callers can index the list after
// one test.
bool present(const std::vector<engine::Ref<engine::SceneObject>>& list, std::size_t index) {
    return index < list.size() && list[index];
}
} // namespace

// Parked cars are not touched here; they go when ActivateNewParkingPoint finishes the mission.
void Mission_Handler::OnDeactivated() {
    for (const auto& trailer : trailers)
        if (trailer) world().Destroy(trailer.get());
    trailers.clear();
}

void Mission_Handler::ActivateMission() {
    const int number = Game_Manager::Instance()->mission_no;
    // Numbers outside 0 to 14 get no trailer, and so none of the setup that SpwanTrailer does.
    if (number < 0 || number > 14) return;
    SpwanTrailer(kCarTrailer, 0);
    // Goes through the whole of SpwanTrailer a second time, now with starting position 2, so both
    // trailers end up in the list.
    if (number == 11) SpwanTrailer(kIronTrailer, 2);
}

// Car and spawn position share one index. A missing entry is logged and gives null, which callers
// must expect.
engine::SceneObject* Mission_Handler::spawnCar(std::size_t index, engine::SceneObject* parent) {
    if (index >= cars.size() || !present(carSpawnPositions, index)) {
        engine::Log::Error("Mission_Handler " + name() + ": no car " + std::to_string(index) + " to spawn");
        return nullptr;
    }
    const engine::Transform& at = carSpawnPositions[index]->transform();
    return world().Instantiate(cars[index], at.position(), at.rotation(), parent);
}

void Mission_Handler::followWithCamera(engine::SceneObject* vehicle) {
    if (vehicle && Game_Handler && Game_Handler->vehicleCam) Game_Handler->vehicleCam->SetTarget(vehicle);
}

// Reads isCarTransportMission, so the flag must be right before the call. If the position or the
// template is missing, it logs the fault and returns before the cars, marker and drop-off are
// touched.
void Mission_Handler::SpwanTrailer(std::string path, int index) {
    if (index < 0 || !present(startingTrailerPositions, std::size_t(index))) {
        engine::Log::Error("Mission_Handler " + name() + ": startingTrailerPositions[" +
                           std::to_string(index) + "] is missing; no trailer spawned");
        return;
    }
    const engine::Transform& at = startingTrailerPositions[std::size_t(index)]->transform();
    engine::SceneObject* trailer = world().Instantiate(path, at.position(), at.rotation());
    if (!trailer) {
        engine::Log::Error("Mission_Handler " + name() + ": no trailer template " + path);
        return;
    }
    // Recorded before the two kinds of mission part ways, so OnDeactivated destroys the trailer in
    // either case.
    trailers.emplace_back(trailer);
    engine::SceneObject* dropOff = Game_Handler ? Game_Handler->endParkingPoint.get() : nullptr;
    auto* body = trailer->GetComponent<engine::Rigidbody>();
    if (Game_Manager::Instance()->isCarTransportMission) {
        setActive(dropOff, false);
        // Only car 0 appears now; the others come from ActivateNewParkingPoint, one per bay.
        engine::SceneObject* car = spawnCar(0, nullptr);
        if (car) parkedCars.emplace_back(car);
        followWithCamera(car);
        if (carParkingMarker && present(CarParking_Points, 0)) {
            const engine::Transform& bay = CarParking_Points[0]->transform();
            carParkingMarker->transform().setPositionAndRotation(bay.position(), bay.rotation());
            if (auto* point = carParkingMarker->GetComponent<CarParking_Point>()) point->count = 0;
        }
        // Frozen so that the trailer stays put while cars are driven and parked.
        if (body) body->FreezeAll();
        return;
    }
    // A towed trailer must be free to move, whatever constraints its template came with.
    if (body) body->RemoveAllConstraints();
    setActive(dropOff, true);
    setActive(carParkingMarker.get(), false);
    // As children of the trailer the cars travel with it, and they are not entered in parkedCars.
    for (std::size_t i = 0; i < cars.size(); ++i)
        spawnCar(i, trailer);
    if (dropOff && endingPosition)
        dropOff->transform().setPositionAndRotation(endingPosition->transform().position(),
                                                    endingPosition->transform().rotation());
}

// The index names both the next bay and its car. With three bays, 0 to 2 bring out a car and move
// the marker, while 3 ends the mission; a negative index ends it too.
void Mission_Handler::ActivateNewParkingPoint(int index) {
    if (index >= 0 && std::size_t(index) < CarParking_Points.size()) {
        engine::SceneObject* car = spawnCar(std::size_t(index), nullptr);
        if (car) parkedCars.emplace_back(car);
        followWithCamera(car);
        if (carParkingMarker && CarParking_Points[std::size_t(index)]) {
            carParkingMarker->transform().setPosition(
                CarParking_Points[std::size_t(index)]->transform().position());
            carParkingMarker->SetActive(true);
        }
        return;
    }
    // Cleared before SetNextMission is called, so a trailer spawned after this point takes the
    // towing branch unless the flag is set again.
    Game_Manager::Instance()->isCarTransportMission = false;
    while (!parkedCars.empty()) {
        // A car may already have been destroyed elsewhere; its entry is dropped all the same.
        if (parkedCars.front()) world().Destroy(parkedCars.front().get());
        parkedCars.erase(parkedCars.begin());
    }
    setActive(carParkingMarker.get(), false);
    if (Game_Handler) Game_Handler->SetNextMission();
}

// Gathers every fault instead of stopping at the first, and joins them with "; ". An empty result
// means that nothing was found. The mission number is passed in, so a mission can be checked
// without being the current one.
std::string Mission_Handler::CheckArrays(int number) const {
    std::vector<std::string> faults;
    const auto need = [&](bool ok, std::string what) {
        if (!ok) faults.push_back(std::move(what));
    };
    need(!trailerRewards.empty(), "trailerRewards: empty (element 0 is the reward)");
    // Rejects 0:00 as well as 1:60, which has to be entered as 2:00.
    need(minutes >= 0 && seconds >= 0 && seconds < 60 && minutes * 60 + seconds > 0,
         "minutes/seconds: not a countdown");
    // The same range as in ActivateMission; it has to change along with it.
    if (number >= 0 && number <= 14)
        need(present(startingTrailerPositions, 0), "startingTrailerPositions[0]: missing");
    if (number == 11)
        need(present(startingTrailerPositions, 2), "startingTrailerPositions[2]: missing (the iron trailer)");
    for (std::size_t i = 0; i < cars.size(); ++i)
        need(present(carSpawnPositions, i),
             "carSpawnPositions[" + std::to_string(i) + "]: missing for cars[" + std::to_string(i) + "]");
    // The kind of mission is taken from the number here, not from isCarTransportMission: 4 needs
    // bays and a marker, 5 needs an ending position.
    if (number % 2 == 0) {
        need(!CarParking_Points.empty(), "CarParking_Points: empty");
        // Bay i is served by car i, so three bays need at least three cars. Extra cars are
        // accepted, but the loop above still wants a spawn position for each.
        need(cars.size() >= CarParking_Points.size(), "cars: fewer than CarParking_Points (one car per bay)");
        for (std::size_t i = 0; i < CarParking_Points.size(); ++i)
            need(bool(CarParking_Points[i]), "CarParking_Points[" + std::to_string(i) + "]: missing");
        need(bool(carParkingMarker), "carParkingMarker: missing");
    } else {
        need(bool(endingPosition), "endingPosition: missing");
    }
    std::string text;
    for (const std::string& f : faults)
        text += (text.empty() ? "" : "; ") + f;
    return text;
}

namespace {
const auto registered = engine::Reflect<Mission_Handler>("Mission_Handler")
                            .Field("minutes", &Mission_Handler::minutes)
                            .Field("seconds", &Mission_Handler::seconds)
                            .Field("startingTrailerPositions", &Mission_Handler::startingTrailerPositions)
                            .Field("trailerRewards", &Mission_Handler::trailerRewards)
                            .Field("endingPosition", &Mission_Handler::endingPosition)
                            .Field("trailers", &Mission_Handler::trailers)
                            .Field("carSpawnPositions", &Mission_Handler::carSpawnPositions)
                            .Field("cars", &Mission_Handler::cars)
                            .Field("CarParking_Points", &Mission_Handler::CarParking_Points)
                            .Field("carParkingMarker", &Mission_Handler::carParkingMarker)
                            .Field("Game_Handler", &Mission_Handler::Game_Handler)
                            .Field("parkedCars", &Mission_Handler::parkedCars)
                            .Op("ActivateMission", &Mission_Handler::ActivateMission)
                            .Op("SpwanTrailer", &Mission_Handler::SpwanTrailer)
                            .Op("ActivateNewParkingPoint", &Mission_Handler::ActivateNewParkingPoint);
} // namespace
