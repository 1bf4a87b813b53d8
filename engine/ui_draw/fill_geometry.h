#pragma once

#include "engine/ui/image.h"
#include "engine/ui/rect.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// How much of an image's rectangle its fill shows, in screen pixels (y down, min is the top-left).

// Horizontal and vertical fills: the visible part of `r`.
Rect LinearFillRect(const Rect& r, FillMethod method, int origin, float fill);

// A radial fill as a fan: the centre first, then points along the rectangle's edge from the origin
// round by fill x 360 degrees (clockwise on screen when `clockwise`). Empty for nothing to show.
// With `round` the points lie on the inscribed ellipse instead (a round image).
void RadialFillFan(const Rect& r, int origin, bool clockwise, float fill, bool round,
                   std::vector<glm::vec2>& fan);

} // namespace engine
