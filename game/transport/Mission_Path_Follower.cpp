/*
 * Leads the vehicle along a mission path by moving one checkpoint marker from waypoint to
 * waypoint. followPath takes the path from a child of the active mission object, resets the
 * progress and puts the marker on waypoint 0. From then on a trigger contact or the per-frame
 * passing check ends in reachWayPoint, which advances visitedNode and moves or hides the marker.
 * Both routes share visitedNode, the index of the waypoint being aimed for.
 */
#include "game/transport/Mission_Path_Follower.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/state/Game_Manager.h"
#include "game/transport/CheckpointPassing.h"
#include "game/transport/Mission_Path.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"

void Mission_Path_Follower::OnStart() {
    if (world().activeSceneName() != "MainScene") return;
    // The controller's marker has to be in place before FirstPath, which shows and positions it.
    if (NGame_Controller::Instance) checkPoint = NGame_Controller::Instance->checkPoint;
    FirstPath();
}

void Mission_Path_Follower::FirstPath() {
    Game_Manager::Instance()->isSecondPath = true;
    followPath(0);
}

void Mission_Path_Follower::SecondPath() { followPath(1); }

void Mission_Path_Follower::followPath(int child) {
    if (world().activeSceneName() != "MainScene") return; // the depot guides its trucks its own way
    if (checkPoint) checkPoint->SetActive(true);
    NGame_Controller* controller = NGame_Controller::Instance;
    engine::SceneObject* mission = controller && controller->NMission_Controller
                                       ? &controller->NMission_Controller->sceneObject()
                                       : nullptr;
    engine::SceneObject* holder = mission ? mission->child(std::size_t(child)) : nullptr;
    Mission_Path = holder ? holder->GetComponent<::Mission_Path>() : nullptr;
    visitedNode = 0;
    watch_.Begin(transform().position());
    // Just waypoint 0 is required here. An empty entry further along is tolerated by
    // reachWayPoint, which then leaves the marker where it stood.
    if (!Mission_Path || Mission_Path->wayPoints.empty() || !Mission_Path->wayPoints[0]) {
        engine::Log::Error("Mission_Path_Follower: the active mission has no path with waypoints on child " +
                           std::to_string(child));
        if (checkPoint) checkPoint->SetActive(false);
        return;
    }
    if (checkPoint) checkPoint->transform().setPosition(Mission_Path->wayPoints[0]->transform().position());
}

// A vehicle made of several colliders meets a checkpoint with each of them at once; the marker has
// moved on after the first, so the others count for nothing.
bool Mission_Path_Follower::alreadyCountedThisStep() {
    const long frame = world().time().frameCount;
    const long step = engine::PhysicsOf(world()).stepCount();
    // Frame and step must both match for a contact to be a duplicate, so contacts in two physics
    // steps of the same frame count separately.
    if (frame == lastCountedFrame_ && step == lastCountedStep_) return true;
    lastCountedFrame_ = frame;
    lastCountedStep_ = step;
    return false;
}

void Mission_Path_Follower::OnTriggerEnter(engine::Collider& other) {
    // The tag is tested first, so that touching some other trigger does not use up the one contact
    // counted per step.
    if (!other.sceneObject().CompareTag("CheckPoint") || alreadyCountedThisStep()) return;
    reachWayPoint();
}

// A marker driven past beside it, or a later one reached by another road, counts as reached.
void Mission_Path_Follower::OnUpdate() {
    if (!checkPoint || !checkPoint->activeSelf() || !Mission_Path) return;
    const int passed = watch_.Passed(*Mission_Path, visitedNode, transform().position());
    if (passed < 0) return;
    // A negative result means nothing was passed. Otherwise the index jumps to the passed waypoint
    // and reachWayPoint adds one: aiming for 2 with 4 passed gives 4, then 5, and waypoints 2 and
    // 3 are skipped.
    visitedNode = passed;
    reachWayPoint();
}

void Mission_Path_Follower::reachWayPoint() {
    ++visitedNode;
    if (checkPointAudioSource) checkPointAudioSource->Play();
    // On a path of three waypoints the third arrival makes visitedNode 3, equal to the size, and
    // the marker is hidden. A hidden marker also ends the passing check in OnUpdate.
    if (!Mission_Path || std::size_t(visitedNode) >= Mission_Path->wayPoints.size()) {
        if (checkPoint) checkPoint->SetActive(false);
        return;
    }
    if (checkPoint && Mission_Path->wayPoints[std::size_t(visitedNode)])
        checkPoint->transform().setPosition(
            Mission_Path->wayPoints[std::size_t(visitedNode)]->transform().position());
}

namespace {
const auto registered = engine::Reflect<Mission_Path_Follower>("Mission_Path_Follower")
                            .Field("checkPoint", &Mission_Path_Follower::checkPoint)
                            .Field("Mission_Path", &Mission_Path_Follower::Mission_Path)
                            .Field("visitedNode", &Mission_Path_Follower::visitedNode)
                            .Field("checkPointAudioSource", &Mission_Path_Follower::checkPointAudioSource)
                            .Op("FirstPath", &Mission_Path_Follower::FirstPath)
                            .Op("SecondPath", &Mission_Path_Follower::SecondPath);
} // namespace
