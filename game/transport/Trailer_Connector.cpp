/*
 * Couples a trailer to a truck when a coupling point enters the hitch trigger, and undoes it on
 * request. Game_Manager holds the shared state: isTrailerAttach and isMissionDone gate the
 * trigger, and missionNumber picks the bay marker to show. Coupling deactivates the hitch object
 * but keeps a reference to the trailer, which DetachTrailer later works on.
 */
#include "game/transport/Trailer_Connector.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/state/Game_Manager.h"
#include "game/transport/Mission_Path_Follower.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"

namespace {

void enableMarker(engine::SceneObject* object, bool enabled) {
    if (!object) return;
    if (auto* marker = object->GetComponent<engine::MiniMapMarker>()) marker->setEnabled(enabled);
}

// Switches only wheels on direct children of the holder; a trailer without that holder is left
// alone.
void enableWheels(engine::SceneObject& trailer, bool enabled) {
    engine::SceneObject* holder = trailer.FindChild("Wheel Colliders");
    if (!holder) return;
    for (const auto& child : holder->children())
        if (auto* wheel = child->GetComponent<engine::WheelCollider>()) wheel->setEnabled(enabled);
}

// The bay marker of the mission being played, shown while a trailer is coupled.
void showMissionBay(bool shown) {
    NGame_Controller* controller = NGame_Controller::Instance;
    if (!controller) return;
    const int number = Game_Manager::Instance()->missionNumber;
    // With 5 missions the numbers 0 to 4 pass; -1, 5 or an empty slot leave the markers as they
    // are.
    if (number < 0 || std::size_t(number) >= controller->missions.size() ||
        !controller->missions[std::size_t(number)])
        return;
    auto* mission = controller->missions[std::size_t(number)]->GetComponent<NMission_Controller>();
    if (mission && mission->carParkingMarker) mission->carParkingMarker->SetActive(shown);
}

void reframeVehicleCamera() {
    NGame_Controller* controller = NGame_Controller::Instance;
    if (!controller || !controller->vehicleCam) return;
    if (auto* camera = controller->vehicleCam->GetComponent<engine::VehicleCamera>()) camera->Reframe();
}

// Climbs to the root of the hierarchy: for a hitch under a chassis under a truck it returns the
// truck, and an object without a parent is its own root.
engine::SceneObject& topMost(engine::SceneObject& object) {
    engine::SceneObject* top = &object;
    while (top->parent())
        top = top->parent();
    return *top;
}

} // namespace

void Trailer_Connector::OnActivated() {
    // OnTriggerEnter refuses while this flag is set, so activation has to clear it before a
    // trailer can couple.
    Game_Manager::Instance()->isTrailerAttach = false;
    enableMarker(world().FindWithTag("Trailer"), true);
}

void Trailer_Connector::OnTriggerEnter(engine::Collider& other) {
    Game_Manager& game = *Game_Manager::Instance();
    // A truck with a load takes no second trailer, and after a delivery none couples until
    // isMissionDone is cleared.
    if (!other.sceneObject().CompareTag("TrailerConnector") || game.isTrailerAttach || game.isMissionDone)
        return;
    couple(other.sceneObject());
}

void Trailer_Connector::couple(engine::SceneObject& couplingPoint) {
    // The trailer is the coupling point's direct parent; a point without one is ignored before any
    // state changes.
    engine::SceneObject* towed = couplingPoint.parent();
    if (!towed) return;
    if (audioSource) audioSource->Play();
    engine::SceneObject& truck = topMost(sceneObject());
    trailer = towed;
    // It is the trailer's own origin, not its coupling point, that lands on the hitch.
    towed->transform().setPosition(transform().position());
    if (auto* component = towed->GetComponent<engine::Trailer>()) component->setEnabled(true);
    towed->SetParent(&truck);
    enableMarker(towed, false);
    if (auto* body = towed->GetComponent<engine::Rigidbody>()) {
        // A kinematic body does not respond to joint forces, so it must become dynamic before the
        // truck can pull it.
        body->isKinematic = false;
        body->RemoveAllConstraints();
    }
    if (auto* joint = towed->GetComponent<engine::ConfigurableJoint>())
        joint->connectedBody = truck.GetComponent<engine::Rigidbody>();
    showMissionBay(true);
    enableWheels(*towed, true);
    Game_Manager::Instance()->isTrailerAttach = true;
    reframeVehicleCamera();
    if (auto* follower = sceneObject().GetComponentInParent<Mission_Path_Follower>()) follower->SecondPath();
    couplingPoint.SetActive(false);
    // The hitch goes inactive last, after the steps above that read its position and parents.
    sceneObject().SetActive(false);
}

void Trailer_Connector::DetachTrailer() {
    Game_Manager& game = *Game_Manager::Instance();
    // A repeated call finds the flag clear and does nothing.
    if (!game.isTrailerAttach) return;
    game.isTrailerAttach = false;
    // If the trailer is gone by now, its own steps are skipped, but the bay marker is still hidden
    // and the camera reframed.
    if (engine::SceneObject* towed = trailer.get()) {
        if (auto* component = towed->GetComponent<engine::Trailer>()) component->setEnabled(false);
        if (auto* joint = towed->GetComponent<engine::ConfigurableJoint>()) joint->connectedBody = nullptr;
        enableMarker(towed, true);
        enableWheels(*towed, false);
        towed->SetParent(nullptr);
    }
    showMissionBay(false);
    reframeVehicleCamera();
}

namespace {
const auto registered = engine::Reflect<Trailer_Connector>("Trailer_Connector")
                            .Field("trailer", &Trailer_Connector::trailer)
                            .Field("audioSource", &Trailer_Connector::audioSource)
                            .Op("DetachTrailer", &Trailer_Connector::DetachTrailer);
} // namespace
