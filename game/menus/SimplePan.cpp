/*
 * Turns finger movement into camera movement in a free function, which SimplePan runs each late
 * update and SimplePanClamp builds on.
 */
#include "game/menus/SimplePan.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "game/menus/TouchGuard.h"

namespace {
const auto registered = engine::Reflect<SimplePan>("SimplePan").Field("Distance", &SimplePan::Distance);
} // namespace

engine::Camera* PanTouchCamera(const engine::Component& script) {
    engine::Camera* camera = TouchCamera(script);
    if (!camera || TouchStartedOverUi(script.world())) return nullptr;
    // A finger delta of (2, 0, 0) is passed on as (-2, 0, 0).
    camera->transform().Translate(-FingersWorldDelta(*camera, SimplePan::kDepth));
    return camera;
}

void SimplePan::OnLateUpdate() { PanTouchCamera(*this); }
