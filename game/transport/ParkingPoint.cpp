/*
 * Times how long a trailer or helicopter stays in a bay and finishes the mission when the wait
 * runs out. Trigger entry shows the progress ring and starts the ParkingTime routine; exit hides
 * the ring and stops the routine. The ring and the routine run on separate clocks, so the ring is
 * display only and does not decide completion.
 */
#include "game/transport/ParkingPoint.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/state/Game_Manager.h"
#include "game/transport/NGame_Controller.h"

namespace {
constexpr float kFillSeconds = 3.0f; // the ring fills in 3 s whatever the parking time

bool isLoad(const engine::Collider& other) {
    return other.sceneObject().CompareTag("Trailer") || other.sceneObject().CompareTag("Heli");
}
} // namespace

// This replaces a renderer set through the reflected field; with none on this object, the marking
// simply does not scroll.
void ParkingPoint::OnStart() { rend = GetComponent<engine::MeshRenderer>(); }

void ParkingPoint::OnUpdate() {
    // With a parkingTime of 5 the ring reaches 1 after three seconds, two before the mission
    // completes.
    if (isParking && parkingProgress) parkingProgress->fillAmount += world().time().deltaTime / kFillSeconds;
    if (rend) rend->material().mainTextureOffset = {0.0f, float(world().time().time) * scrollSpeed};
}

void ParkingPoint::OnTriggerEnter(engine::Collider& other) {
    if (!isLoad(other)) return;
    if (parkingProgress) {
        parkingProgress->fillAmount = 0.0f;
        parkingProgress->sceneObject().SetActive(true);
    }
    isParking = true;
    // One wait per bay: a load entering with a second collider restarts it rather than adding another.
    StopRoutine("ParkingTime");
    StartRoutine("ParkingTime", ParkingTime());
}

void ParkingPoint::OnTriggerExit(engine::Collider& other) {
    if (!isLoad(other)) return;
    if (parkingProgress) parkingProgress->sceneObject().SetActive(false);
    isParking = false;
    // The stay has to be unbroken: leaving drops the time waited so far, and the next entry starts
    // again from zero.
    StopRoutine("ParkingTime");
}

engine::Routine ParkingPoint::ParkingTime() {
    co_await engine::WaitSeconds{parkingTime};
    // A Game_Manager must exist here. The controller may be absent; the mission is then still
    // marked done, but no dialog opens.
    Game_Manager& game = *Game_Manager::Instance();
    game.isMissionDone = true;
    NGame_Controller* controller = NGame_Controller::Instance;
    // CarryTrafficSpawner may have made the spawner a child of the player's vehicle, so it is
    // detached before the truck is destroyed below.
    if (controller && controller->trafficSpawner) controller->trafficSpawner->SetParent(nullptr);
    if (game.missionType == "TruckTransport") {
        if (engine::SceneObject* truck = world().FindWithTag("Truck")) world().Destroy(truck);
        if (engine::SceneObject* trailer = world().FindWithTag("Trailer")) world().Destroy(trailer);
    }
    sceneObject().SetActive(false); // the routine runs on to its end
    if (parkingProgress) parkingProgress->sceneObject().SetActive(false);
    isParking = false;
    if (controller) controller->EnableMissionCompleteDialog();
}

namespace {
const auto registered = engine::Reflect<ParkingPoint>("ParkingPoint")
                            .Field("scrollSpeed", &ParkingPoint::scrollSpeed)
                            .Field("rend", &ParkingPoint::rend)
                            .Field("parkingProgress", &ParkingPoint::parkingProgress)
                            .Field("isTrailer", &ParkingPoint::isTrailer)
                            .Field("isParking", &ParkingPoint::isParking)
                            .Field("parkingTime", &ParkingPoint::parkingTime);
} // namespace
