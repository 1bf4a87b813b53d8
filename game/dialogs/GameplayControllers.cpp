/*
 * Passes the dialogs' requests on to the transport or parking controller of the current scene.
 * Each call looks the controller up again through its static Instance, so no pointer is held here
 * from one scene to the next.
 */
#include "game/dialogs/GameplayControllers.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/parking/Parking_GameManager.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"

namespace TransportController {

bool Exists() { return NGame_Controller::Instance != nullptr; }

// Returns a copy; an empty string can mean a missing controller, a missing text or an empty one.
std::string TimerText() {
    NGame_Controller* c = NGame_Controller::Instance;
    return c && c->mission_time_text ? c->mission_time_text->text : std::string();
}

void SetTime(int minutes, int seconds) {
    if (NGame_Controller* c = NGame_Controller::Instance) c->SetTime(minutes, seconds);
}

void NextMission() {
    if (NGame_Controller* c = NGame_Controller::Instance) c->NextMission();
}

void RestoreHealth() {
    NGame_Controller* c = NGame_Controller::Instance;
    if (!c) return;
    // The stored health and the bar are separate values, both full at 1, so both are written.
    c->vehicleHealth = 1.0f;
    if (c->healthBar) c->healthBar->fillAmount = 1.0f;
}

void DisableFillPowerMethod() {
    if (NGame_Controller* c = NGame_Controller::Instance) c->DisableFillPowerMethod();
}

engine::SceneObject* DrownedDialog() {
    NGame_Controller* c = NGame_Controller::Instance;
    return c && c->drownedDialog ? &*c->drownedDialog : nullptr;
}

std::optional<glm::vec3> FirstCarSpawnPosition(int missionNumber) {
    NGame_Controller* c = NGame_Controller::Instance;
    // The sign is tested before the cast to an unsigned index. With five missions, 0 to 4 pass
    // while -1 and 5 give no position.
    if (!c || missionNumber < 0 || std::size_t(missionNumber) >= c->missions.size()) return std::nullopt;
    const auto& mission = c->missions[std::size_t(missionNumber)];
    if (!mission) return std::nullopt;
    auto* setUp = mission->GetComponent<NMission_Controller>();
    // front() on an empty list is undefined, so emptiness is tested first.
    if (!setUp || setUp->carSpawnPositions.empty() || !setUp->carSpawnPositions.front()) return std::nullopt;
    return setUp->carSpawnPositions.front()->transform().position();
}

} // namespace TransportController

namespace ParkingController {

bool Exists() { return Parking_GameManager::Instance != nullptr; }

void RestoreHealth() {
    Parking_GameManager* p = Parking_GameManager::Instance;
    if (!p) return;
    p->vehicleHealth = 1.0f;
    if (p->healthBar) p->healthBar->fillAmount = 1.0f;
}

} // namespace ParkingController
