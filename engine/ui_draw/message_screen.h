#pragma once

#include "engine/ui_draw/ui_fonts.h"

#include <glm/glm.hpp>
#include <imgui.h>
#include <string>

namespace engine {

// A dialog-style screen over the whole window: a heading, a message wrapped to the panel and a hint
// saying how to close it. What the game shows when it cannot start.
class MessageScreen {
  public:
    explicit MessageScreen(const UiFonts& fonts) : fonts_(fonts) {}
    void Draw(ImDrawList& list, glm::vec2 screen, const std::string& heading, const std::string& message,
              const std::string& hint) const;

  private:
    const UiFonts& fonts_;
};

} // namespace engine
