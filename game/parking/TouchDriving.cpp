#include "game/parking/TouchDriving.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace {
void feed(float steer, float pedal) {
    engine::Input::SetVirtualAxis("Horizontal", steer);
    engine::Input::SetVirtualAxis("Vertical", pedal);
}

float held(const engine::Ref<engine::Button>& button) {
    return button && button->pointerDown() ? 1.0f : 0.0f;
}
} // namespace

void TouchDriving::OnUpdate() {
    const float steer = held(steerRight) - held(steerLeft);
    const float pedal = held(gas) - held(brake);
    // Only while a control is held, or just let go, so that the keys and pads keep working.
    if (steer == 0.0f && pedal == 0.0f && !feeding_) return;
    feed(steer, pedal);
    feeding_ = steer != 0.0f || pedal != 0.0f;
}

void TouchDriving::OnDeactivated() {
    if (!feeding_) return;
    feed(0.0f, 0.0f);
    feeding_ = false;
}
