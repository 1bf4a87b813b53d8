/*
 * Leads the player along the current city level's path by moving one marker from waypoint to
 * waypoint. visitedNode is the index the marker waits on. FirstPath finds the path and puts the
 * marker on waypoint 0; after that a waypoint can be reached in two ways, by touching the marker's
 * trigger or by the route watch that OnUpdate asks each frame. Both end in reachCheckPoint, which
 * steps the index and moves or hides the marker.
 */
#include "game/parking/Mission_Path_Follower_Parking.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/parking/Parking_GameManager.h"
#include "game/state/Game_Manager.h"
#include "game/state/MenuChoices.h"
#include "game/transport/Mission_Path.h"

namespace {
constexpr const char* kCheckPointTag = "CheckPoint";

// The path of the city level being played: on child 0 of its level object.
::Mission_Path* pathOfCurrentLevel() {
    const Parking_GameManager* manager = Parking_GameManager::Instance;
    const int level = Game_Manager::Instance()->missionNumber;
    if (!manager || level < 0 || std::size_t(level) >= manager->Levels_2.size()) return nullptr;
    const engine::SceneObject* levelObject = manager->Levels_2[std::size_t(level)].get();
    const engine::SceneObject* holder = levelObject ? levelObject->child(0) : nullptr;
    return holder ? holder->GetComponent<::Mission_Path>() : nullptr;
}

// Accepts waypoints held either as objects with a transform() or as transforms themselves; the
// requires test picks the branch at compile time. The point must not be null, which both callers
// check first.
template <class Point>
glm::vec3 positionOf(const Point& point) {
    if constexpr (requires { point->transform().position(); })
        return point->transform().position();
    else
        return point->position();
}
} // namespace

void Mission_Path_Follower_Parking::OnStart() {
    if (MenuChoices::MyParkingMode != ParkingMode::city) return;
    // Has to come before FirstPath, which switches this marker on and places it.
    if (Parking_GameManager::Instance) checkPoint = Parking_GameManager::Instance->checkPoint;
    FirstPath();
}

// Starts the route over from waypoint 0, with the route watch beginning at the car's present
// position. Without a path, or with an empty one, the marker is switched on but stays where it is.
void Mission_Path_Follower_Parking::FirstPath() {
    if (checkPoint) checkPoint->SetActive(true);
    Mission_Path = pathOfCurrentLevel();
    visitedNode = 0;
    watch_.Begin(transform().position());
    if (checkPoint && Mission_Path && !Mission_Path->wayPoints.empty() && Mission_Path->wayPoints.front())
        checkPoint->transform().setPosition(positionOf(Mission_Path->wayPoints.front()));
}

void Mission_Path_Follower_Parking::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag(kCheckPointTag)) return;
    const long step = engine::PhysicsOf(world()).stepCount();
    // Three colliders touching the marker in one physics step give three calls; without this test
    // the marker would go from waypoint 2 to 5 instead of 3.
    if (step == lastReachedStep_) return;
    lastReachedStep_ = step;
    reachCheckPoint();
}

void Mission_Path_Follower_Parking::OnUpdate() {
    // A hidden marker means the route is finished, so nothing more is looked for.
    if (!checkPoint || !checkPoint->activeSelf() || !Mission_Path) return;
    const int passed = watch_.Passed(*Mission_Path, visitedNode, transform().position());
    if (passed < 0) return;
    // The watch may report a later waypoint than the one awaited. With visitedNode 2 and a result
    // of 4, the index becomes 4 here and reachCheckPoint moves the marker on to 5.
    visitedNode = passed;
    reachCheckPoint();
}

void Mission_Path_Follower_Parking::reachCheckPoint() {
    ++visitedNode;
    if (checkPointAudioSource) checkPointAudioSource->Play();
    if (!checkPoint || !Mission_Path) return;
    const auto& points = Mission_Path->wayPoints;
    // On a path of five points, reaching index 4 makes visitedNode 5, and the marker goes off;
    // that is also what triggers LastPointIcon to show the bay on the map.
    if (std::size_t(visitedNode) >= points.size()) {
        checkPoint->SetActive(false);
        return;
    }
    if (const auto& next = points[std::size_t(visitedNode)])
        checkPoint->transform().setPosition(positionOf(next));
}

namespace {
const auto registered =
    engine::Reflect<Mission_Path_Follower_Parking>("Mission_Path_Follower_Parking")
        .Field("checkPoint", &Mission_Path_Follower_Parking::checkPoint)
        .Field("Mission_Path", &Mission_Path_Follower_Parking::Mission_Path)
        .Field("visitedNode", &Mission_Path_Follower_Parking::visitedNode)
        .Field("checkPointAudioSource", &Mission_Path_Follower_Parking::checkPointAudioSource)
        .Op("FirstPath", &Mission_Path_Follower_Parking::FirstPath);
} // namespace
