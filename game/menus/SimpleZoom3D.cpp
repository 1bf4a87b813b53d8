/*
 * Divides the field of view of the camera TouchCamera picks by the pinch factor, and keeps it
 * within the limits.
 */
#include "game/menus/SimpleZoom3D.h"

#include "engine/core/registry.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"
#include "game/menus/TouchGuard.h"

#include <algorithm>

namespace {
const auto registered = engine::Reflect<SimpleZoom3D>("SimpleZoom3D")
                            .Field("Minimum", &SimpleZoom3D::Minimum)
                            .Field("Maximum", &SimpleZoom3D::Maximum);
} // namespace

void SimpleZoom3D::OnLateUpdate() {
    engine::Camera* camera = TouchCamera(*this);
    const float pinch = engine::Gestures::PinchScale();
    // Keeps zero out of the division below; with the default limits, 60 degrees and a pinch of 1.5
    // give 40.
    if (!camera || pinch <= 0.0f) return;
    camera->fieldOfView = std::clamp(camera->fieldOfView / pinch, Minimum, Maximum);
}
