/*
 * Turns eight on-screen buttons into four flight axes and passes them to the mission helicopter's
 * drone controller. OnUpdate feeds it while an axis is not zero and once more when all return to
 * zero; OnDeactivated sends those closing zeros if the component goes inactive while feeding.
 */
#include "game/scenes/main_scene/TouchFlying.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/vehicles/drone_controller.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/PlayerVehicle.h"

namespace {
float held(const engine::Ref<engine::Button>& button) {
    return button && button->pointerDown() ? 1.0f : 0.0f;
}
} // namespace

void TouchFlying::OnUpdate() {
    // Opposite buttons cancel out: right and left together give 1 - 1 = 0, the same as neither.
    const float strafe = held(right) - held(left);
    const float drive = held(forward) - held(back);
    const float yaw = held(turnRight) - held(turnLeft);
    const float lift = held(climb) - held(sink);
    const bool any = strafe != 0.0f || drive != 0.0f || yaw != 0.0f || lift != 0.0f;
    // Only while a control is held, or just let go, so that the keys and pads keep working.
    if (!any && !feeding_) return;
    // On the update after release this sends four zeros, which replace the last held values.
    feed(strafe, drive, yaw, lift);
    feeding_ = any;
}

void TouchFlying::OnDeactivated() {
    if (!feeding_) return;
    feed(0.0f, 0.0f, 0.0f, 0.0f);
    feeding_ = false;
}

void TouchFlying::feed(float strafe, float drive, float yaw, float lift) {
    NGame_Controller* controller = NGame_Controller::Instance;
    engine::SceneObject* heli = controller ? transport::MissionHelicopter(*controller) : nullptr;
    auto* drone = heli ? heli->GetComponent<engine::DroneController>() : nullptr;
    if (!drone) return;
    drone->SetStrafe(strafe);
    drone->SetDrive(drive);
    drone->SetYaw(yaw);
    drone->SetLift(lift);
}

namespace {
const auto registered = engine::Reflect<TouchFlying>("TouchFlying");
} // namespace
