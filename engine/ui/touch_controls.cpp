/*
 * Sets the canvas group's alpha from the touch state on every update; without a group it does
 * nothing.
 */
#include "engine/ui/touch_controls.h"

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void TouchControls::OnUpdate() {
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = Input::touchInUse() ? 1.0f : 0.0f;
}

namespace {
const auto registered = Reflect<TouchControls>("TouchControls");
} // namespace

} // namespace engine
