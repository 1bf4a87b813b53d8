/*
 * Feeds a script to the console, from standard input for "-" and otherwise from text read whole
 * beforehand, returning the console's status or 2.
 */
#include "app/script_file.h"

#include "engine/platform/input_file.h"

#include <iostream>
#include <sstream>

int RunScriptFile(engine::Console& console, const std::filesystem::path& script) {
    if (script == "-") return console.Run(std::cin);
    const engine::Result<std::string> in = engine::ReadInputFile(script);
    if (!in) {
        std::cerr << "towline: cannot run the script " << in.error() << "\n";
        return 2;
    }
    std::istringstream text(*in);
    return console.Run(text);
}
