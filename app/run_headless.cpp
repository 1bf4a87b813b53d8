#include "app/run_headless.h"

#include "app/session.h"
#include "engine/console/console.h"

#include <fstream>
#include <iostream>

int RunHeadless(const Options& options) {
    if (!options.script) {
        std::cerr << "towline: a headless run needs --script FILE (or --script - for standard input)\n";
        return 2;
    }
    Session session;
    std::string error;
    if (!session.Open(options, error)) {
        std::cerr << "towline: " << error << "\n";
        return 2;
    }
    engine::Console console(session.world(), std::cout);
    if (*options.script == "-") return console.Run(std::cin);
    std::ifstream script(*options.script);
    if (!script) {
        std::cerr << "towline: cannot read the script " << *options.script << "\n";
        return 2;
    }
    return console.Run(script);
}
