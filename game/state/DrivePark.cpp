#include "game/state/DrivePark.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/state/Game_Manager.h"

void DrivePark::OnActivated() {
    if (Game_Manager::Instance()->missionNumber != 0 || !DriveMsg) return;
    DriveMsg->SetActive(true);
    StartRoutine("hide", hideLater());
}

engine::Routine DrivePark::hideLater() {
    co_await engine::WaitSeconds{kShownSeconds};
    if (engine::SceneObject* message = DriveMsg.get()) message->SetActive(false);
}

namespace {
const auto registered = engine::Reflect<DrivePark>("DrivePark").Field("DriveMsg", &DrivePark::DriveMsg);
} // namespace
