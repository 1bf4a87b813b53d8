/*
 * Pans through PanTouchCamera, then clamps the position of the camera it returns.
 */
#include "game/menus/SimplePanClamp.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "game/menus/SimplePan.h"

#include <glm/common.hpp>

namespace {
const auto registered = engine::Reflect<SimplePanClamp>("SimplePanClamp")
                            .Field("Distance", &SimplePanClamp::Distance)
                            .Field("MinX", &SimplePanClamp::MinX)
                            .Field("MaxX", &SimplePanClamp::MaxX)
                            .Field("MinY", &SimplePanClamp::MinY)
                            .Field("MaxY", &SimplePanClamp::MaxY)
                            .Field("MinZ", &SimplePanClamp::MinZ)
                            .Field("MaxZ", &SimplePanClamp::MaxZ);
} // namespace

void SimplePanClamp::OnLateUpdate() {
    engine::Camera* camera = PanTouchCamera(*this);
    // Without moving fingers the pan still returns the camera, shifted by zero, so the box holds
    // on those frames too.
    if (!camera) return;
    engine::Transform& eye = camera->transform();
    // With the default limits x = 7 becomes 5. Each minimum must not exceed its maximum.
    eye.setPosition(glm::clamp(eye.position(), {MinX, MinY, MinZ}, {MaxX, MaxY, MaxZ}));
}
