#pragma once

#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of one run placed on screen: its top-left corner in pixels (y down) and its pixel size.
struct PlacedText {
    std::string_view text; // points into the runs given to LayoutText
    glm::vec2 position;
    float pixelSize;
    const TextStyle* style;
};

// Width in pixels of `text` drawn at `pixelSize` (bold or not).
using MeasureText = std::function<float(std::string_view text, float pixelSize, bool bold)>;

inline constexpr float kLineSpacing = 1.2f; // line height as a multiple of the font size

// Lays out styled runs in `box` (pixels, y down): words wrap at the box's width (a word wider than
// the box stays whole on its own line), "\n" breaks a line, lines are aligned by `anchor`. Run sizes
// are canvas units, multiplied by `scale` into pixels. Returns the size of the text block.
glm::vec2 LayoutText(const std::vector<TextRun>& runs, const Rect& box, TextAnchor anchor, float scale,
                     const MeasureText& measure, std::vector<PlacedText>& out);

// The player's larger text (`scale` over `designScale`, the size the screen was laid out for) as far as
// it fits `box`: the largest scale from `designScale` up to `scale` whose text block stays inside the
// box, or `designScale` when even that does not fit. Lays the text out at that scale into `out` and
// returns the scale.
float LayoutTextToFit(const std::vector<TextRun>& runs, const Rect& box, TextAnchor anchor, float designScale,
                      float scale, const MeasureText& measure, std::vector<PlacedText>& out);

} // namespace engine
