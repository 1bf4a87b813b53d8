/*
 * Turns the command line into one run and its exit status. The options that only print something
 * are answered first, so they work without content or a display. Content is settled next, because
 * both kinds of run read from that folder, and the display is checked only for a window run. A bad
 * command line or missing content ends with 2, a missing display with 1.
 */
#include "app/options.h"
#include "app/registrations.h"
#include "app/run_headless.h"
#include "app/run_window.h"
#include "app/session.h"
#include "app/version.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"

#include <cstdlib>
#include <iostream>

namespace {
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // One of the two is enough, and a variable set to an empty string counts as unset.
    return (x && *x) || (wayland && *wayland);
}

// The content named on the command line, else the one beside the program.
engine::Result<> chooseContent(Options& options) {
    if (options.contentDir) {
        if (!engine::IsContentFolder(*options.contentDir))
            return engine::Fail("--content " + options.contentDir->string() +
                                " is not the game's content (it has no config.json)");
        engine::SetContentFolder(*options.contentDir);
    } else if (engine::ContentFolder().empty()) {
        return engine::Fail(
            "cannot find the game's content: there is no share/towline or content folder beside " +
            engine::RunningProgramFolder().string() + "; name it with --content DIR");
    }
    // This has to follow the choice above, as the default path is built from the folder just
    // settled. A path from --config is kept as given.
    if (options.configFile.empty()) options.configFile = engine::ContentFolder() / "config.json";
    return engine::Ok();
}
} // namespace

int main(int argc, char** argv) {
    auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "towline: " << options.error() << "\n" << Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "towline " << VersionLine() << "\n";
        return 0;
    }
    if (options->listRegistered) {
        for (const std::string& line : Registrations())
            std::cout << line << "\n";
        return 0;
    }
    if (const engine::Result<> content = chooseContent(*options); !content) {
        std::cerr << "towline: " << content.error() << "\n";
        return 2;
    }
    if (!options->headless && !displayAvailable()) {
        std::cerr << "towline: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "to run without a window: towline --headless --script FILE\n";
        return 1;
    }
    // A script's answers reach a pipe as they are printed, for the tool that reads and waits for them.
    std::cout << std::unitbuf;
    const int status = options->headless ? RunHeadless(*options) : RunWindow(*options);
    // Reached after a headless run or a window run that could not start. A window run that got
    // going reports for itself and ends the process inside RunWindow.
    ReportLogOfFailedRun(status);
    return status;
}
