/*
 * Hides the checkpoint marker when the path's object is deactivated and registers the waypoint
 * list under the name "wayPoints".
 */
#include "game/transport/Mission_Path.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

void Mission_Path::OnDeactivated() {
    if (engine::SceneObject* checkPoint = world().FindWithTag("CheckPoint")) checkPoint->SetActive(false);
}

namespace {
const auto registered =
    engine::Reflect<Mission_Path>("Mission_Path").Field("wayPoints", &Mission_Path::wayPoints);
} // namespace
