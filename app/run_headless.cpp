/*
 * Opens a session and lets a console on standard output run the script, whose status becomes the
 * run's; without a script or a working session it returns 2.
 */
#include "app/run_headless.h"

#include "app/script_file.h"
#include "app/session.h"

#include <iostream>

int RunHeadless(const Options& options) {
    if (!options.script) {
        std::cerr << "towline: a headless run needs --script FILE (or --script - for standard input)\n";
        return 2;
    }
    Session session;
    if (const engine::Result<> opened = session.Open(options); !opened) {
        std::cerr << "towline: " << opened.error() << "\n";
        return 2;
    }
    engine::Console console(session.world(), std::cout);
    return RunScriptFile(console, *options.script);
}
