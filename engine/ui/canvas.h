#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

#include <glm/glm.hpp>

namespace engine {

// The root of a screen-space UI. Content is laid out in canvas units against a reference resolution
// and scaled to the drawable: the scale blends the width and height ratios (geometrically) by
// `matchWidthOrHeight`, 0 following the width, 1 the height.
//
// The canvas keeps its own transform so that world positions below it are screen pixels with the
// origin at the lower-left corner and y up; the draw list converts them to the window's y-down pixels.
class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0; // higher draws on top

    // Fits the canvas to a drawable of `pixels` (the UI system does this every frame from the display).
    void FitTo(glm::vec2 pixels);

    glm::vec2 pixelSize() const { return pixelSize_; }
    float scaleFactor() const { return scale_; }           // pixels per canvas unit
    glm::vec2 size() const { return pixelSize_ / scale_; } // in canvas units
    Rect rect() const;                                     // in its own space: centred on the origin

    void OnActivated() override;
    void OnDeactivated() override;

  private:
    glm::vec2 pixelSize_{1280.0f, 720.0f};
    float scale_ = 1.0f;
};

// Pixels per canvas unit for a drawable of `pixels` laid out for `reference`.
float CanvasScale(glm::vec2 pixels, glm::vec2 reference, float matchWidthOrHeight);

} // namespace engine
