/*
 * Fits a canvas to the drawable's pixel size through its own transform, and adds it to or removes
 * it from the world's UI system as it becomes active or inactive.
 */
#include "engine/ui/canvas.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace engine {

float CanvasScale(glm::vec2 pixels, glm::vec2 reference, float matchWidthOrHeight) {
    if (pixels.x <= 0 || pixels.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(pixels.x / reference.x);
    const float logHeight = std::log2(pixels.y / reference.y);
    // Blending logarithms lets opposite ratios cancel: twice the width and half the height at
    // match 0.5 give a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::FitTo(glm::vec2 pixels) {
    // A minimum of one pixel keeps scale_ above zero, since size() divides by it.
    pixelSize_ = glm::max(pixels, glm::vec2(1.0f));
    scale_ = CanvasScale(pixelSize_, referenceResolution, matchWidthOrHeight);
    Transform& t = transform();
    const glm::vec3 position(pixelSize_ * 0.5f, 0.0f);
    const glm::vec3 scale(scale_);
    if (t.localPosition() != position) t.setLocalPosition(position);
    if (t.localScale() != scale) t.setLocalScale(scale);
    if (t.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Rect Canvas::rect() const {
    const glm::vec2 half = size() * 0.5f;
    return {-half, half};
}

void Canvas::OnActivated() { UiOf(world()).add(*this); }

void Canvas::OnDeactivated() {
    if (UiSystem* ui = world().system<UiSystem>()) ui->remove(*this);
}

} // namespace engine
