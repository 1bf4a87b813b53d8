#include <cstdlib>
#include <iostream>

#include "app/options.h"
#include "app/run_headless.h"
#include "app/run_window.h"

namespace {
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "towline: " << error << "\n" << Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Usage();
        return 0;
    }
    if (options->headless) return RunHeadless(*options);
    if (!displayAvailable()) {
        std::cerr << "towline: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "to run without a window: towline --headless --script FILE\n";
        return 1;
    }
    return RunWindow(*options);
}
