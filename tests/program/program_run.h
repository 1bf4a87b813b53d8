#pragma once

#include "tests/support/window_shots.h"

#include <string>
#include <vector>

// The towline program run in its window as a player meets it, from the tests of the program.
namespace program_test {

struct Output {
    int status = -1;
    std::string text; // standard output and error together
};

// Runs `command` in a shell and keeps what it printed.
Output Capture(const std::string& command);

// A window run of the real program (1280 x 720 unless `windowSize` is cleared, its data in the test's
// folder) with `environment` ("NAME=value ...") in front, on `script` when it is not empty, and the
// shell command `alongside` (xdotool playing the desktop) run beside it.
class ProgramRun : public test_support::WindowRun {
  protected:
    ProgramRun() : WindowRun(TOWLINE_BINARY) {}
    Output RunProgram(const std::string& script, const std::string& environment = "",
                      const std::string& arguments = "", const std::string& alongside = "");
    std::string windowSize = "--width 1280 --height 720";
};

// Shell for `alongside`: $W is the program's window once it is up; xdotool's focus goes to the
// desktop's root window (the game loses its focus) or back to the game.
inline constexpr const char* kFindWindow = "W=$(xdotool search --sync --name '^Towline$' | head -1); ";
inline constexpr const char* kFocusAway =
    "xdotool windowfocus $(xdotool search --maxdepth 0 --name '' | head -1); ";
inline constexpr const char* kFocusGame = "xdotool windowfocus --sync $W; ";
// Waits until the program has written the picture `file` (a script's "screenshot" as a signal).
std::string Once(const std::filesystem::path& file);

} // namespace program_test
