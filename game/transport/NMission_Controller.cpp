/*
 * Builds up a mission when its object becomes active and moves it on as cars are parked.
 * OnActivated runs setUp at once, which spawns the first car, the trailer or helicopter and the
 * cars already loaded, then schedules ShowPanel to announce the objective, start the countdown and
 * stop time. ActivateNewParkingPoint then counts a parked car and either brings the next one or
 * hands over to NGame_Controller for the ending. tempTrailer and tempHeli hold the carrier, and
 * isNewEverything tells whether it was freshly spawned or taken over.
 */
#include "game/transport/NMission_Controller.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/localization/localization.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/state/Game_Manager.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/PlayerVehicle.h"

// The event is static, so a listener hears the objective of whichever mission becomes active
// without a link to its object.
engine::Event<std::string, std::string> NMission_Controller::ObjectiveShown;

namespace {

constexpr float kShowPanelDelay = 0.1f;

// Without a place the object simply stays where it is.
void placeAt(engine::SceneObject& object, const engine::Ref<engine::SceneObject>& place) {
    if (place)
        object.transform().setPositionAndRotation(place->transform().position(),
                                                  place->transform().rotation());
}

// "cars/car1" spawns as "car1(Clone)".
std::string cloneName(const std::string& path) {
    const auto slash = path.rfind('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)";
}

} // namespace

void NMission_Controller::OnActivated() { setUp(); }

void NMission_Controller::OnDeactivated() {
    if (gameController) gameController->isTimeStart = false;
}

void NMission_Controller::setUp() {
    // The search covers an activation at a moment when Instance is still null.
    gameController =
        NGame_Controller::Instance ? NGame_Controller::Instance : world().FindFirst<NGame_Controller>();
    Game_Manager& game = *Game_Manager::Instance();
    game.mission_reward = reward;
    // The type has to be stored before placeLoad, because SpawnTrailer reads it back from
    // Game_Manager, and NGame_Controller writes it only after this set-up has returned.
    game.missionType = currentMissionType;
    if (!gameController) {
        engine::Log::Error("NMission_Controller on " + name() + ": the scene has no NGame_Controller");
        return;
    }
    // Just the first car is spawned here; the later ones come one at a time from
    // ActivateNewParkingPoint. With no spawn position, spawnAt logs the error and returns null.
    if (!cars.empty()) {
        engine::SceneObject* car =
            spawnAt(cars[0], carSpawnPositions.empty() ? nullptr : carSpawnPositions[0],
                    gameController->dataHolder.get());
        if (car) transport::CarryTrafficSpawner(*gameController, *car);
    }
    if (carParkingMarker && !CarParking_Points.empty()) placeAt(*carParkingMarker, CarParking_Points[0]);
    placeLoad();
    // This must follow placeLoad, which sets both the carrier and isNewEverything. A carrier taken
    // over from an earlier mission keeps its load, and loading again would double the cars.
    if (isNewEverything) loadCarrierCars();
    if (carParkingMarker && currentMissionType != "TruckTransport") carParkingMarker->SetActive(true);
    // HeliShifting went through the last branch of placeLoad, so it has a trailer besides this
    // helicopter, and its loaded cars were attached to the trailer.
    if (currentMissionType == "HeliShifting") {
        tempHeli = spawnAt(heli, heliPosition, nullptr);
        if (tempHeli) tempHeli->SetActive(true);
    }
    // The delay lets NGame_Controller::ActivateMission finish first, including the truck it may
    // spawn, before ShowPanel stops time.
    Invoke("ShowPanel", kShowPanelDelay);
    const int number = game.missionNumber;
    // On these two mission numbers the tagged helicopter is handed back to the physics; a
    // kinematic body does not respond to gravity or forces. Coming after the spawning, the search
    // can also find one created by this set-up.
    if (number == 14 || number == 23)
        if (engine::SceneObject* helicopter = world().FindWithTag("Heli"))
            if (auto* body = helicopter->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

// Chooses the carrier by mission type. HeliFlying prefers a helicopter already in the scene,
// HeliUnloading replaces it with a dummy, and other types get a trailer.
void NMission_Controller::placeLoad() {
    if (currentMissionType == "HeliFlying") {
        if (engine::SceneObject* existing = world().FindWithTag("Heli")) {
            takeOverHelicopter(*existing);
        } else {
            isNewEverything = true;
            tempHeli = spawnAt(heli, heliPosition, nullptr);
        }
        transport::ShowHelicopterView(*gameController, true);
        if (tempHeli) transport::CarryTrafficSpawner(*gameController, *tempHeli);
    } else if (currentMissionType == "HeliUnloading") {
        transport::ShowHelicopterView(*gameController, false);
        SpawnDummyHeli();
    } else {
        // A mission after a helicopter flight drives again: both pairs of views switch back together.
        transport::ShowHelicopterView(*gameController, false);
        SpawnTrailer();
    }
}

// A helicopter left by an earlier mission flies again, with whatever it still carries.
void NMission_Controller::takeOverHelicopter(engine::SceneObject& helicopter) {
    // False keeps setUp from loading the cars a second time.
    isNewEverything = false;
    tempHeli = &helicopter;
    // Each part is switched on whatever state the helicopter was left in, and a component it lacks
    // is skipped.
    if (auto* drone = helicopter.GetComponent<engine::DroneController>()) {
        drone->setEnabled(true);
        drone->EnableFlyingSound(true);
    }
    if (auto* body = helicopter.GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    if (auto* hull = helicopter.GetComponent<engine::MeshCollider>()) hull->setEnabled(true);
}

void NMission_Controller::loadCarrierCars() {
    const bool onHelicopter = currentMissionType == "HeliFlying" || currentMissionType == "HeliUnloading";
    engine::SceneObject* carrier = onHelicopter ? tempHeli.get() : tempTrailer.get();
    for (std::size_t i = 0; i < alreadyParkedCars.size(); ++i) {
        // Cars and positions pair up by index. The first car without a position ends the loop,
        // since those after it have none either.
        if (i >= alreadyParkedCarsPositions.size()) {
            engine::Log::Error("NMission_Controller on " + name() + ": alreadyParkedCars[" +
                               std::to_string(i) + "] has no position in alreadyParkedCarsPositions");
            return;
        }
        engine::SceneObject* car = spawnAt(alreadyParkedCars[i], alreadyParkedCarsPositions[i], nullptr);
        // Attached cars move with the carrier. If the carrier could not be spawned, the cars still
        // stand at their positions, unattached.
        if (car && carrier) car->SetParent(carrier);
    }
}

void NMission_Controller::ShowPanel() {
    // The message shows the texts as given, so they are given in the chosen language.
    engine::Localization& language = engine::LocalizationOf(world());
    ObjectiveShown.Raise(language.Translate("OBJECTIVE"), language.Translate(objective));
    if (gameController) gameController->SetTime(minutes, seconds);
    // SetTime has already armed the countdown, but it is measured in scaled time and so stands at
    // its start value while timeScale is 0. This class does not set time running again.
    world().time().timeScale = 0.0f;
}

void NMission_Controller::SpawnTrailer() {
    engine::Trailer* existing = world().FindFirst<engine::Trailer>();
    // A trailer that is still found but already destroyed counts as none, so the mission does not
    // adopt an object about to vanish.
    if (!existing || existing->sceneObject().isDestroyed()) {
        isNewEverything = true;
        tempTrailer = spawnAt(trailer, startingTrailerPosition,
                              gameController ? gameController->dataHolder.get() : nullptr);
    } else {
        isNewEverything = false;
        tempTrailer = &existing->sceneObject();
    }
    if (Game_Manager::Instance()->missionType != "TruckTransport" || !tempTrailer) return;
    if (auto* component = tempTrailer->GetComponent<engine::Trailer>()) component->SwitchLiftersOff();
}

void NMission_Controller::SpawnDummyHeli() {
    isNewEverything = true;
    if (engine::SceneObject* old = world().FindWithTag("Heli")) {
        engine::SceneObject* doomed = old;
        // On mission 24 the vehicle is looked for among the helicopter's parents; on other numbers
        // the helicopter alone is removed.
        if (Game_Manager::Instance()->missionNumber == 24) {
            // The helicopter left on a vehicle goes with that vehicle; one sitting on nothing goes alone.
            if (auto* vehicle = old->GetComponentInParent<engine::VehicleController>())
                doomed = &vehicle->sceneObject();
        }
        world().Destroy(doomed);
    }
    // The dummy comes from the trailer template but is kept in tempHeli, where loadCarrierCars
    // looks for the carrier of a HeliUnloading mission.
    tempHeli = spawnAt(trailer, heliPosition, nullptr);
}

// Puts a look-alike in the place of the car being delivered. parkedCarsCount is the index, so this
// belongs before ActivateNewParkingPoint raises it: the second car, at count 1, takes
// parkedCars[1].
void NMission_Controller::SpawnFakeCar(engine::Ref<engine::SceneObject> parkingPos) {
    if (parkedCarsCount < 0 || std::size_t(parkedCarsCount) >= parkedCars.size()) {
        engine::Log::Error("NMission_Controller on " + name() + ": no parked look-alike for car " +
                           std::to_string(parkedCarsCount) + " (" + std::to_string(parkedCars.size()) +
                           " in parkedCars)");
        return;
    }
    engine::SceneObject* lookAlike = spawnAt(parkedCars[std::size_t(parkedCarsCount)], parkingPos, nullptr);
    if (!lookAlike) return;
    if (engine::SceneObject* holder = lookAlikeHolder()) lookAlike->SetParent(holder);
}

engine::SceneObject* NMission_Controller::lookAlikeHolder() const {
    if (currentMissionType == "HeliShifting") {
        // The ship comes first, and the helicopter serves when there is no ship in the scene.
        if (engine::SceneObject* ship = world().FindWithTag("Ship")) return ship;
        return world().FindWithTag("Heli");
    }
    if (currentMissionType == "CarLoading") return world().FindWithTag("Trailer");
    // For other mission types the look-alike gets no parent and stays where it was spawned.
    return nullptr;
}

void NMission_Controller::ActivateNewParkingPoint() {
    const int parked = ++parkedCarsCount;
    const int total = int(cars.size());
    // The count includes the car just parked, so with four cars the fourth call ends the mission.
    // An empty list ends it on the first call.
    if (parked >= total) {
        if (gameController) gameController->PlayCinimaticEnd();
        if (carParkingMarker) carParkingMarker->SetActive(false);
        return;
    }
    // Loaded copies leave from the highest index down. With four cars the first call gives 4 - 1 -
    // 1 = 2: copy 2 is removed and cars[1] appears at carSpawnPositions[2]; the next calls use 1
    // and 0. The value cannot go negative, because parked is below total here.
    const int leaving = total - parked - 1;
    if (std::size_t(leaving) < alreadyParkedCars.size())
        if (engine::SceneObject* copy = world().Find(cloneName(alreadyParkedCars[std::size_t(leaving)])))
            world().Destroy(copy);
    if (carParkingMarker) {
        carParkingMarker->SetActive(true);
        // If there is no parking point for this car, the marker is shown but keeps its last
        // position.
        if (std::size_t(parked) < CarParking_Points.size())
            placeAt(*carParkingMarker, CarParking_Points[std::size_t(parked)]);
    }
    spawnAt(cars[std::size_t(parked)],
            std::size_t(leaving) < carSpawnPositions.size() ? carSpawnPositions[std::size_t(leaving)]
                                                            : nullptr,
            gameController ? gameController->dataHolder.get() : nullptr);
}

// An empty path or a missing place is logged and gives null, and so may Instantiate for an unknown
// path, so callers test the result before using it.
engine::SceneObject* NMission_Controller::spawnAt(const std::string& path,
                                                  const engine::Ref<engine::SceneObject>& place,
                                                  engine::SceneObject* parent) {
    if (path.empty()) {
        engine::Log::Error("NMission_Controller on " + name() + ": a template to spawn is not set");
        return nullptr;
    }
    if (!place) {
        engine::Log::Error("NMission_Controller on " + name() + ": no place to spawn " + path);
        return nullptr;
    }
    return world().Instantiate(path, place->transform().position(), place->transform().rotation(), parent);
}

namespace {
// "ShowPanel" is the same string that setUp hands to Invoke, so the two have to change together.
const auto registered =
    engine::Reflect<NMission_Controller>("NMission_Controller")
        .Field("minutes", &NMission_Controller::minutes)
        .Field("seconds", &NMission_Controller::seconds)
        .Field("reward", &NMission_Controller::reward)
        .Field("cinimaticDelay", &NMission_Controller::cinimaticDelay)
        .Field("startingTrailerPosition", &NMission_Controller::startingTrailerPosition)
        .Field("endingTrailerPosition", &NMission_Controller::endingTrailerPosition)
        .Field("carSpawnPositions", &NMission_Controller::carSpawnPositions)
        .Field("CarParking_Points", &NMission_Controller::CarParking_Points)
        .Field("alreadyParkedCarsPositions", &NMission_Controller::alreadyParkedCarsPositions)
        .Field("cars", &NMission_Controller::cars)
        .Field("parkedCars", &NMission_Controller::parkedCars)
        .Field("alreadyParkedCars", &NMission_Controller::alreadyParkedCars)
        .Field("trailer", &NMission_Controller::trailer)
        .Field("carParkingMarker", &NMission_Controller::carParkingMarker)
        .Field("tempTrailer", &NMission_Controller::tempTrailer)
        .Field("tempHeli", &NMission_Controller::tempHeli)
        .Field("objective", &NMission_Controller::objective)
        .Field("parkedCarsCount", &NMission_Controller::parkedCarsCount)
        .Field("currentMissionType", &NMission_Controller::currentMissionType)
        .Field("heli", &NMission_Controller::heli)
        .Field("heliPosition", &NMission_Controller::heliPosition)
        .Field("isNewEverything", &NMission_Controller::isNewEverything)
        .Field("gameController", &NMission_Controller::gameController)
        .Op("ShowPanel", &NMission_Controller::ShowPanel)
        .Op("SpawnTrailer", &NMission_Controller::SpawnTrailer)
        .Op("SpawnDummyHeli", &NMission_Controller::SpawnDummyHeli)
        .Op("SpawnFakeCar", &NMission_Controller::SpawnFakeCar)
        .Op("ActivateNewParkingPoint", &NMission_Controller::ActivateNewParkingPoint);
} // namespace
