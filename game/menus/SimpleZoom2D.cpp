/*
 * Divides the camera's orthographic size by the pinch factor, so a factor above 1 zooms in.
 */
#include "game/menus/SimpleZoom2D.h"

#include "engine/core/registry.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace {
const auto registered = engine::Reflect<SimpleZoom2D>("SimpleZoom2D")
                            .Field("Minimum", &SimpleZoom2D::Minimum)
                            .Field("Maximum", &SimpleZoom2D::Maximum)
                            .Field("cam", &SimpleZoom2D::cam);
} // namespace

void SimpleZoom2D::OnLateUpdate() {
    const float pinch = engine::Gestures::PinchScale();
    if (!cam || pinch <= 0.0f) return;
    // With the default limits a pinch of 2 takes 40 to 20, and a pinch of 8 stops at 10, not 5.
    cam->orthographicSize = std::clamp(cam->orthographicSize / pinch, Minimum, Maximum);
}
