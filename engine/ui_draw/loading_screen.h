#pragma once

#include "engine/ui_draw/ui_fonts.h"

#include <glm/glm.hpp>
#include <imgui.h>
#include <string>

namespace engine {

// The loader path's screen: the game's name, a tip and a progress bar over the whole window.
class LoadingScreen {
  public:
    explicit LoadingScreen(const UiFonts& fonts) : fonts_(fonts) {}
    // Draws it over `screen` pixels with the bar at `progress` (0..1). The tip changes with each
    // scene loaded.
    void Draw(ImDrawList& list, glm::vec2 screen, float progress) const;
    void NextTip() { ++tip_; }

  private:
    const UiFonts& fonts_;
    unsigned tip_ = 0;
};

} // namespace engine
