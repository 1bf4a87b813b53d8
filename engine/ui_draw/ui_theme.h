#pragma once

struct ImGuiStyle;

namespace engine {

// The game's palette and roundness for ImGui's own widgets (the on-screen debug buttons of the
// immediate-mode pass, the console overlay).
void ApplyUiTheme(ImGuiStyle& style);

} // namespace engine
