#pragma once

#include <imgui.h>
#include <string_view>

namespace engine {

// The built-in sprites, drawn as vector shapes into a rectangle (pixels, y down):
//   panel, button, bar, circle, ring, knob, lock, coin, star, check, cross, plus, minus, pause, play,
//   home, gear, arrow_left, arrow_right, arrow_up, arrow_down, wheel, pedal.
// Any other name draws a plain rectangle. `pressed` sinks a button into its lip; `scale` is pixels
// per canvas unit, for corner radii and line widths.
bool IsKnownShape(std::string_view name);
void DrawShape(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color, float scale,
               bool pressed);

} // namespace engine
