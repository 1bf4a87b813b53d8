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

// A window run of the real program (1280 x 720, its data in the test's folder) with `environment`
// ("NAME=value ...") in front, on `script` when it is not empty.
class ProgramRun : public test_support::WindowRun {
  protected:
    ProgramRun() : WindowRun(TOWLINE_BINARY) {}
    Output RunProgram(const std::string& script, const std::string& environment = "",
                      const std::string& arguments = "");
};

} // namespace program_test
