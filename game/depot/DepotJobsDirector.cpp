#include "game/depot/DepotJobsDirector.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/prefs/preference_store.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/guidance/PathFollower.h"
#include "game/state/Game_Manager.h"
#include "game/transport/CarParking_Point.h"
#include "game/transport/Game_Handler.h"
#include "game/transport/Mission_Handler.h"
#include "game/world/Node.h"

#include <algorithm>
#include <sstream>

void DepotJobsDirector::OnStart() {
    if (!handler || handler->missions.empty()) {
        engine::Log::Error("DepotJobsDirector: no job list to run");
        return;
    }
    std::istringstream faults(handler->CheckMissions());
    bool broken = false;
    for (std::string line; std::getline(faults, line); broken = true)
        engine::Log::Error("DepotJobs: " + line);
    if (broken) return; // a job that cannot be set up is not started half-way
    Game_Manager& game = *Game_Manager::Instance();
    const int unlocked = world().prefs() ? world().prefs()->GetInt("LevelLocked") : 0;
    game.mission_no = std::clamp(unlocked, 0, int(handler->missions.size()) - 1);
    game.missionType.clear(); // no transport-mission rules here
    handler->SupplyTruck();
    handler->GetDataFromActiveMission();
    startJob();
    // The objective banner shows the truck or the carrier brief by the job's number.
    if (objectiveDialog) objectiveDialog->SetActive(true);
}

void DepotJobsDirector::startJob() {
    job_ = Game_Manager::Instance()->mission_no;
    carsParked_ = 0;
    finished_ = false;
    if (checkPoint) checkPoint->SetActive(job_ % 2 == 1);
}

void DepotJobsDirector::OnUpdate() {
    if (!handler || job_ < 0) return;
    Game_Manager& game = *Game_Manager::Instance();
    if (game.mission_no != job_) startJob();
    handler->Timer();
    followOnMap();
    if (job_ % 2 == 0) {
        auto* bay =
            handler->carParkingMarker ? handler->carParkingMarker->GetComponent<CarParking_Point>() : nullptr;
        if (bay && bay->count > carsParked_ && handler->Mission_Handler) {
            carsParked_ = bay->count;
            handler->Mission_Handler->ActivateNewParkingPoint(carsParked_);
        }
    } else {
        guideTruck();
        if (game.isMissionDone && !finished_) {
            finished_ = true;
            handler->SetNextMission();
        }
    }
}

// The mini-map centres on the vehicle in view. Only one vehicle of a job is ever out (a parked car
// goes as the next one comes), so the controls need no handing over.
void DepotJobsDirector::followOnMap() {
    engine::SceneObject* driven = handler->vehicleCam ? handler->vehicleCam->target.get() : nullptr;
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    if (driven && map.player() != &driven->transform()) map.SetPlayer(&driven->transform());
}

// Each truck follows the checkpoints of its own job's route.
void DepotJobsDirector::guideTruck() {
    engine::SceneObject* truck = handler->selectedTruck.get();
    if (!truck || guided_ == truck) return;
    guided_ = truck;
    auto* guide = truck->AddComponent<PathFollower>();
    if (std::size_t(job_) < routeEnds.size()) guide->m_End = routeEnds[std::size_t(job_)];
}

namespace {
const auto registered = engine::Reflect<DepotJobsDirector>("DepotJobsDirector")
                            .Field("handler", &DepotJobsDirector::handler)
                            .Field("checkPoint", &DepotJobsDirector::checkPoint)
                            .Field("objectiveDialog", &DepotJobsDirector::objectiveDialog)
                            .Field("routeEnds", &DepotJobsDirector::routeEnds);
} // namespace
