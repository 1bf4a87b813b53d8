#pragma once

#include "engine/console/console.h"
#include "engine/ui_draw/ui_fonts.h"

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct ImGuiInputTextCallbackData;

namespace engine {

class World;

// The in-game developer console: a panel over the top of the screen (toggled with the backquote
// key) where CONSOLE.md commands are typed and run against the live world, with their output and a
// history under the arrow keys.
class ConsoleOverlay {
  public:
    ConsoleOverlay(World& world, const UiFonts& fonts);

    bool visible() const { return visible_; }
    void Toggle();
    // Runs one command as if typed, and keeps its output.
    void Submit(const std::string& line);
    // Draws the panel (inside an ImGui frame) when visible.
    void Draw();

    const std::deque<std::string>& output() const { return output_; }

  private:
    void keep(const std::string& text);

    const UiFonts& fonts_;
    std::ostringstream stream_;
    Console console_;
    bool visible_ = false;
    bool focusInput_ = false;
    bool scrollToEnd_ = false;
    int lineNumber_ = 0;
    char input_[512] = {};
    std::deque<std::string> output_;
    std::vector<std::string> history_;
    int historyPos_ = -1;

    static int onInputEvent(ImGuiInputTextCallbackData* data);
};

} // namespace engine
